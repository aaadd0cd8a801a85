/*
 * Turns each file operation of the program into its POSIX or Linux call, after first asking the
 * overridable before() hook through allowed(). A refusal comes back as -1 with errno set, just as
 * a real failure would, so callers have one way to handle both. Opening, reading, writing and
 * syncing also run inside retried(), which repeats them after a signal. Closing and asking for the
 * name limit bypass the hook. Callers choose their fallbacks by errno, so it has to be read before
 * another call can change it.
 */
#include "files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tarvesto {

namespace {

// Strips the file type from st_mode: 0100644 & 07777 leaves 0644. The set-user-ID, set-group-ID
// and sticky bits stay in.
constexpr mode_t permission_bits = 07777;
/// POSIX's smallest limit, where a folder does not tell its own.
constexpr std::size_t smallest_name_limit = 14;

/// Repeats a call that a signal interrupted.
template <typename Call>
auto retried(Call call) {
  for (;;) {
    const auto result = call();
    // Callers put allowed() inside the repeated call, so before() is asked again on each try. If
    // it gives EINTR once and then 0, the first try yields -1, the loop goes round, and the second
    // makes the real call.
    if (result >= 0 || errno != EINTR) {
      return result;
    }
  }
}

}  // namespace

const char* file_call_name(FileCall call) {
  switch (call) {
    case FileCall::open:
      return "open";
    case FileCall::create:
      return "create";
    case FileCall::permissions:
      return "permissions";
    case FileCall::lock:
      return "lock";
    case FileCall::read:
      return "read";
    case FileCall::write:
      return "write";
    case FileCall::sync:
      return "sync";
    case FileCall::rename:
      return "rename";
    case FileCall::swap:
      return "swap";
    case FileCall::folder_sync:
      return "folder sync";
    case FileCall::unlink:
      return "unlink";
    case FileCall::stat:
      return "stat";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

bool FileSystem::allowed(FileCall call) {
  if (const int error = before(call); error != 0) {
    errno = error;
    return false;
  }
  return true;
}

int FileSystem::open(const std::string& path, int flags) {
  return retried([&] { return allowed(FileCall::open) ? ::open(path.c_str(), flags) : -1; });
}

int FileSystem::create(const std::string& path, int flags, mode_t mode) {
  return retried(
      [&] { return allowed(FileCall::create) ? ::open(path.c_str(), flags | O_CREAT, mode) : -1; });
}

int FileSystem::set_permissions(int descriptor, const struct stat& like) {
  if (!allowed(FileCall::permissions)) {
    return -1;
  }
  // The owner comes before the mode because a change of owner may clear the set-user-ID and
  // set-group-ID bits, which fchmod then puts back.
  if (fchown(descriptor, like.st_uid, like.st_gid) != 0) {
    // Only a privileged program may give a file away; otherwise it is ours.
  }
  return fchmod(descriptor, like.st_mode & permission_bits);
}

// Fails at once when another process holds a conflicting lock. Such a lock belongs to the process:
// closing any of its descriptors for the file drops it.
int FileSystem::lock(int descriptor) {
  if (!allowed(FileCall::lock)) {
    return -1;
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;  // from the start, length 0: the whole file
  return fcntl(descriptor, F_SETLK, &lock);
}

pid_t FileSystem::lock_holder(int descriptor) {
  if (!allowed(FileCall::lock)) {
    return -1;
  }
  struct flock lock {};
  // Asking about a write lock makes readers' locks conflict too. F_GETLK takes no lock and does
  // not report this process's own.
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fcntl(descriptor, F_GETLK, &lock) != 0) {
    return -1;
  }
  return lock.l_type == F_UNLCK ? 0 : lock.l_pid;
}

// pread ignores the descriptor's own position, so a file can be read from its start right after
// being written.
ssize_t FileSystem::read(int descriptor, char* buffer, std::size_t size, off_t offset) {
  return retried([&] {
    return allowed(FileCall::read) ? pread(descriptor, buffer, size, offset) : ssize_t{-1};
  });
}

// May write fewer bytes than asked; write_all goes on with the rest.
ssize_t FileSystem::write(int descriptor, const char* bytes, std::size_t size) {
  return retried(
      [&] { return allowed(FileCall::write) ? ::write(descriptor, bytes, size) : ssize_t{-1}; });
}

int FileSystem::sync(int descriptor) {
  return retried([&] { return allowed(FileCall::sync) ? fsync(descriptor) : -1; });
}

int FileSystem::sync_folder(const std::string& folder) {
  if (!allowed(FileCall::folder_sync)) {
    return -1;
  }
  const int descriptor =
      retried([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (descriptor < 0) {
    return -1;
  }
  // A file system that cannot sync a folder (EINVAL) keeps the name as it
  // keeps anything else; that is no failure.
  const int result = retried([&] { return fsync(descriptor); });
  // close may overwrite errno, which the test for EINVAL and the caller still need.
  const int error = errno;
  ::close(descriptor);
  errno = error;
  return result != 0 && error == EINVAL ? 0 : result;
}

int FileSystem::rename(const std::string& from, const std::string& to) {
  return allowed(FileCall::rename) ? ::rename(from.c_str(), to.c_str()) : -1;
}

// Both names must exist, else ENOENT, which swap_in takes as a sign to look again; on EINVAL it
// falls back to a plain rename.
int FileSystem::exchange(const std::string& first, const std::string& second) {
  return allowed(FileCall::swap)
             ? renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE)
             : -1;
}

int FileSystem::rename_new(const std::string& from, const std::string& to) {
  return allowed(FileCall::swap)
             ? renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE)
             : -1;
}

int FileSystem::link(const std::string& from, const std::string& to) {
  // Counts as a rename for before(), so a fake that fails renames fails this as well.
  return allowed(FileCall::rename) ? ::link(from.c_str(), to.c_str()) : -1;
}

int FileSystem::unlink(const std::string& path) {
  return allowed(FileCall::unlink) ? ::unlink(path.c_str()) : -1;
}

int FileSystem::stat(const std::string& path, struct stat& status) {
  return allowed(FileCall::stat) ? ::stat(path.c_str(), &status) : -1;
}

int FileSystem::fstat(int descriptor, struct stat& status) {
  return allowed(FileCall::stat) ? ::fstat(descriptor, &status) : -1;
}

void FileSystem::close(int descriptor) {
  // Accepts the -1 of a failed open, so settle_left_over_files can close without checking.
  if (descriptor >= 0) {
    ::close(descriptor);
  }
}

std::vector<std::string> FileSystem::list(const std::string& folder) {
  std::vector<std::string> names;
  if (!allowed(FileCall::open)) {
    return names;
  }
  DIR* const listing = opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) {
    return names;
  }
  // The names come in no set order and include "." and "..", so callers must filter them.
  while (const dirent* entry = readdir(listing)) {
    names.emplace_back(entry->d_name);
  }
  closedir(listing);
  return names;
}

std::size_t FileSystem::name_limit(const std::string& folder) {
  const long limit = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  // pathconf gives -1 both for an error and for no fixed limit; either way the result is 14.
  return limit > 0 ? static_cast<std::size_t>(limit) : smallest_name_limit;
}

}  // namespace tarvesto
