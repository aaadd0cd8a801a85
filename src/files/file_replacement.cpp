#include "files/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "files/file_lock.h"

namespace tarvesto {

namespace {

/// Enough of the file's name to tell whose a left-over new file was,
/// within any file system's limit on a name.
constexpr std::size_t name_part_limit = 100;
constexpr mode_t permission_bits = 07777;

std::string failure(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

struct NewFile {
  std::string path;
  int descriptor = -1;
  /// Why it could not be created.
  int error = 0;
};

/// The folder of a path with its slash (empty for none), and the name.
std::pair<std::string, std::string> split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return {"", path};
  }
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

/// How the new files of saves into the named file begin.
std::string new_file_prefix(const std::string& name) {
  return "." + name.substr(0, name_part_limit) + ".tarvesto-";
}

/// Whether a name is the prefix and then "PID-N".
bool is_new_file_name(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) {
    return false;
  }
  name.remove_prefix(prefix.size());
  const std::size_t dash = name.find('-');
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return dash != std::string_view::npos && digits(name.substr(0, dash)) &&
         digits(name.substr(dash + 1));
}

/// Creates a file of a name of its own beside the path: ".NAME.tarvesto-
/// PID-N", the first N that no file has.
NewFile create_beside(const std::string& path) {
  const auto [folder, name] = split_path(path);
  const std::string stem = folder + new_file_prefix(name) + std::to_string(getpid());
  NewFile file;
  for (int number = 0; file.descriptor < 0; ++number) {
    file.path = stem + "-" + std::to_string(number);
    file.descriptor = open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file.descriptor < 0 && errno != EEXIST) {
      file.error = errno;
      break;
    }
  }
  return file;
}

/// The old file's permissions and, where allowed, owner.
bool take_permissions(int descriptor, int old) {
  struct stat status {};
  if (fstat(old, &status) != 0) {
    return false;
  }
  if (fchown(descriptor, status.st_uid, status.st_gid) != 0) {
    // Only a privileged program may give a file away; otherwise it is ours.
  }
  return fchmod(descriptor, status.st_mode & permission_bits) == 0;
}

bool write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written < 0 ? 0 : written));
  }
  return true;
}

/// Fills the new file; the empty text, or why it failed.
std::string fill(int descriptor, std::string_view bytes, int old) {
  if (!take_permissions(descriptor, old)) {
    return failure("cannot set the permissions", errno);
  }
  if (!lock_for_writing(descriptor)) {
    return failure("cannot lock", errno);
  }
  if (!write_all(descriptor, bytes)) {
    return failure("cannot write", errno);
  }
  if (fsync(descriptor) != 0) {
    return failure("cannot sync", errno);
  }
  return {};
}

std::string sync_folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A file system that cannot sync a folder (EINVAL) keeps the name as it
  // keeps anything else; that is no failed save.
  if (descriptor < 0 || (fsync(descriptor) != 0 && errno != EINVAL)) {
    const int error = errno;
    if (descriptor >= 0) {
      close(descriptor);
    }
    return failure("cannot sync the folder", error);
  }
  close(descriptor);
  return {};
}

}  // namespace

void remove_left_over_files(const std::string& path) {
  const auto [folder, name] = split_path(path);
  if (name.size() > name_part_limit) {
    return;  // another file's new files may begin the same
  }
  DIR* const listing = opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) {
    return;
  }
  const std::string prefix = new_file_prefix(name);
  while (const dirent* entry = readdir(listing)) {
    if (is_new_file_name(entry->d_name, prefix)) {
      unlinkat(dirfd(listing), entry->d_name, 0);
    }
  }
  closedir(listing);
}

Replacement replace_file(const std::string& path, std::string_view bytes, int old) {
  const NewFile file = create_beside(path);
  if (file.descriptor < 0) {
    return {-1, failure("cannot create a new file", file.error)};
  }
  std::string error = fill(file.descriptor, bytes, old);
  if (error.empty() && rename(file.path.c_str(), path.c_str()) != 0) {
    error = failure("cannot rename", errno);
  }
  if (!error.empty()) {
    close(file.descriptor);
    unlink(file.path.c_str());
    return {-1, error};
  }
  return {file.descriptor, sync_folder_of(path)};
}

}  // namespace tarvesto
