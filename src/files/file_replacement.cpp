#include "files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "files/file_names.h"

namespace tarvesto {

namespace {

/// More outside versions than anyone keeps beside one file.
constexpr long most_outside_versions = 10000;
/// A name that keeps being taken between a look and a rename settles in
/// far fewer tries.
constexpr int attempts = 10;
/// More than any table file holds: a left-over file this long is nobody's
/// table, and goes.
constexpr std::size_t left_over_limit = std::size_t{1} << 24U;

std::string failure(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

struct NewFile {
  std::string path;
  int descriptor = -1;
  /// Why it could not be created.
  int error = 0;
};

/// Creates a file of a name of its own beside the path: ".NAME.tarvesto-
/// PID-N", the first N that no file has.
NewFile create_beside(FileSystem& files, const std::string& path) {
  const SplitPath split = split_path(path);
  const std::string prefix =
      split.folder + new_file_prefix(split.name, files.name_limit(split.folder));
  NewFile file;
  for (long number = 0; file.descriptor < 0; ++number) {
    file.path = new_file_name(prefix, getpid(), number);
    file.descriptor = files.create(file.path, O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (file.descriptor < 0 && errno != EEXIST) {
      file.error = errno;
      break;
    }
  }
  return file;
}

bool write_all(FileSystem& files, int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = files.write(descriptor, bytes.data(), bytes.size());
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

/// Fills the new file with the permissions of the file at the path (of the
/// known one where the path has none); the empty text, or why it failed.
std::string fill(FileSystem& files, int descriptor, const std::string& path, std::string_view bytes,
                 const KnownFile& known) {
  struct stat like {};
  if ((files.stat(path, like) != 0 && files.fstat(known.descriptor, like) != 0) ||
      files.set_permissions(descriptor, like) != 0) {
    return failure("cannot set the permissions", errno);
  }
  if (files.lock(descriptor) != 0) {
    return failure("cannot lock the new file", errno);
  }
  if (!write_all(files, descriptor, bytes)) {
    return failure("cannot write", errno);
  }
  if (files.sync(descriptor) != 0) {
    return failure("cannot sync", errno);
  }
  return {};
}

/// What has the name now.
enum class Found {
  /// The known file, as it was.
  known,
  /// Another version: the known file written anew, or another file.
  other,
  nothing,
  /// Another tarvesto's file.
  held,
  /// Something that could not be looked at.
  unknown,
};

struct Look {
  Found found = Found::unknown;
  pid_t holder = 0;
  int error = 0;
  struct stat status {};
};

bool same_file(const struct stat& status, const KnownFile& known) {
  return status.st_dev == known.device && status.st_ino == known.inode;
}

bool holds_known_bytes(FileSystem& files, const KnownFile& known) {
  std::string bytes;
  return read_whole(files, known.descriptor, known.bytes.size(), bytes) && bytes == known.bytes;
}

/// Who holds a lock on a file that is not the known one.
Look look_at_other(FileSystem& files, const std::string& path, Look look) {
  const int descriptor = files.open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    return look;  // unreadable to us, so no tarvesto of ours holds it
  }
  const pid_t holder = files.lock_holder(descriptor);
  files.close(descriptor);
  if (holder > 0) {
    look.found = Found::held;
    look.holder = holder;
  }
  return look;
}

Look look_at(FileSystem& files, const std::string& path, const KnownFile& known) {
  Look look;
  if (files.stat(path, look.status) != 0) {
    look.error = errno;
    look.found = look.error == ENOENT ? Found::nothing : Found::unknown;
    return look;
  }
  if (!same_file(look.status, known)) {
    look.found = Found::other;
    return look_at_other(files, path, look);
  }
  std::string bytes;
  if (!read_whole(files, known.descriptor, known.bytes.size(), bytes)) {
    look.error = errno;
    return look;
  }
  look.found = bytes == known.bytes ? Found::known : Found::other;
  return look;
}

/// Moves a file to a name that nothing has; EEXIST when something took it
/// meanwhile.
int move_to_free_name(FileSystem& files, const std::string& from, const std::string& path) {
  const int result = files.rename_new(from, path);
  if (result == 0 || errno != EINVAL) {
    return result;
  }
  // No such rename here: a second name, then the first one goes.
  if (files.link(from, path) == 0) {
    files.unlink(from);
    return 0;
  }
  return errno == EEXIST ? -1 : files.rename(from, path);
}

/// After the swap the new file's old name holds what had the name at that
/// instant: the known file as it was goes; anything else is kept.
void settle_swapped_out(FileSystem& files, const std::string& swapped, const std::string& path,
                        const KnownFile& known, const struct stat* kept_already,
                        Replacement& replacement, const std::string& shown_name) {
  struct stat status {};
  const bool looked = files.stat(swapped, status) == 0;
  const bool kept = looked && kept_already != nullptr && status.st_dev == kept_already->st_dev &&
                    status.st_ino == kept_already->st_ino;
  const bool ours = looked && !kept && same_file(status, known) && holds_known_bytes(files, known);
  if (ours) {
    replacement.replaced = swapped;  // looked at again later: see settle_replaced
    return;
  }
  if (kept) {
    if (files.unlink(swapped) != 0) {
      replacement.left_over.push_back(swapped);
    }
    return;
  }
  const std::string name = keep_outside_version(files, swapped, path, false);
  if (name.empty()) {
    replacement.left_over.push_back(swapped);  // kept under the new file's name
    return;
  }
  replacement.notice = outside_notice(shown_name, name);
}

/// What one try at giving the new file the name came to.
struct Try {
  /// The name changed meanwhile: look again.
  bool again = false;
  /// Why the new file does not have the name; empty once it does.
  std::string failure;
};

/// Puts the new file where nothing has the name.
Try take_free_name(FileSystem& files, const std::string& new_path, const std::string& path,
                   Replacement& replacement, const std::string& shown_name) {
  if (move_to_free_name(files, new_path, path) == 0) {
    replacement.notice =
        shown_name + " was removed outside Tarvesto: the table is saved in it anew";
    return {};
  }
  if (errno == EEXIST) {
    return {true, {}};  // made meanwhile
  }
  return {false, failure("cannot rename", errno)};
}

/// Swaps the new file in for the one at the name.
Try swap_in(FileSystem& files, const std::string& new_path, const std::string& path,
            const KnownFile& known, const struct stat* kept, Replacement& replacement,
            const std::string& shown_name) {
  if (files.exchange(new_path, path) == 0) {
    settle_swapped_out(files, new_path, path, known, kept, replacement, shown_name);
    return {};
  }
  if (errno == ENOENT) {
    return {true, {}};  // removed meanwhile
  }
  if (errno != EINVAL || files.rename(new_path, path) != 0) {
    return {false, failure("cannot rename", errno)};
  }
  return {};  // no swap here: what was looked at is replaced
}

Try try_to_take_name(FileSystem& files, const std::string& new_path, const std::string& path,
                     const KnownFile& known, Replacement& replacement,
                     const std::string& shown_name) {
  const Look look = look_at(files, path, known);
  switch (look.found) {
    case Found::unknown:
      return {false, failure("cannot look at the file", look.error)};
    case Found::held:
      return {false, shown_name + " is now open in another tarvesto (pid " +
                         std::to_string(look.holder) + ")"};
    case Found::nothing:
      return take_free_name(files, new_path, path, replacement, shown_name);
    case Found::other: {
      const std::string name = keep_outside_version(files, path, path, true);
      if (name.empty()) {
        return errno == ENOENT ? Try{true, {}}
                               : Try{false, failure("cannot keep the other version", errno)};
      }
      replacement.notice = outside_notice(shown_name, name);
      return swap_in(files, new_path, path, known, &look.status, replacement, shown_name);
    }
    case Found::known:
      break;
  }
  return swap_in(files, new_path, path, known, nullptr, replacement, shown_name);
}

/// The new file takes the name; the empty text, or why it did not.
std::string take_name(FileSystem& files, const std::string& new_path, const std::string& path,
                      const KnownFile& known, Replacement& replacement,
                      const std::string& shown_name) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const Try result = try_to_take_name(files, new_path, path, known, replacement, shown_name);
    if (!result.again) {
      return result.failure;
    }
  }
  return "cannot rename: the name keeps changing";
}

}  // namespace

/// Gives the file at from a new outside version's name beside the path,
/// by a second name (keep_link) or by moving it; the name, or empty with
/// errno set.
std::string keep_outside_version(FileSystem& files, const std::string& from,
                                 const std::string& path, bool keep_link) {
  const SplitPath split = split_path(path);
  const std::size_t limit = files.name_limit(split.folder);
  for (long number = 1; number <= most_outside_versions; ++number) {
    std::string name = outside_version_name(split.name, limit, number);
    const std::string kept = split.folder + name;
    const int result = keep_link ? files.link(from, kept) : move_to_free_name(files, from, kept);
    if (result == 0) {
      return name;
    }
    if (errno != EEXIST) {
      return {};
    }
  }
  errno = EEXIST;
  return {};
}

std::string outside_notice(const std::string& shown_name, const std::string& kept) {
  return shown_name + " was changed outside Tarvesto: that version is kept as " + kept;
}

bool read_whole(FileSystem& files, int descriptor, std::size_t limit, std::string& bytes) {
  bytes.clear();
  std::array<char, 1U << 16U> buffer{};
  while (bytes.size() <= limit) {
    const ssize_t count =
        files.read(descriptor, buffer.data(), buffer.size(), static_cast<off_t>(bytes.size()));
    if (count < 0) {
      return false;
    }
    if (count == 0) {
      break;
    }
    bytes.append(buffer.data(), static_cast<std::size_t>(count));
  }
  return true;
}

std::optional<std::string> settle_replaced(FileSystem& files, const std::string& replaced,
                                           const KnownFile& known, const std::string& path,
                                           const std::string& shown_name,
                                           std::vector<std::string>& left_over) {
  std::string bytes;
  if (!read_whole(files, known.descriptor, known.bytes.size(), bytes)) {
    return std::nullopt;
  }
  if (bytes == known.bytes) {
    if (files.unlink(replaced) != 0) {
      left_over.push_back(replaced);
    }
    return std::string();
  }
  // Written by a program that opened the file just before the rename.
  const std::string kept = keep_outside_version(files, replaced, path, false);
  if (kept.empty()) {
    return std::nullopt;
  }
  return outside_notice(shown_name, kept);
}

std::string settle_left_over_files(FileSystem& files, const std::string& path,
                                   const std::string& shown_name) {
  const SplitPath split = split_path(path);
  const std::string prefix = new_file_prefix(split.name, files.name_limit(split.folder));
  std::string notice;
  for (const std::string& name : files.list(split.folder)) {
    if (!is_new_file_name(name, prefix)) {
      continue;
    }
    const std::string left = split.folder + name;
    const std::optional<NewFileHashes> hashes = new_file_hashes(name, prefix);
    std::string bytes;
    const int descriptor = files.open(left, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const bool read = descriptor >= 0 && read_whole(files, descriptor, left_over_limit, bytes);
    files.close(descriptor);
    const std::uint64_t hash = bytes_hash(bytes);
    if (!hashes || (read && (hash == hashes->new_bytes || hash == hashes->old_bytes))) {
      files.unlink(left);
    } else if (read) {
      // Written by another program in the instant of a killed save's rename.
      const std::string kept = keep_outside_version(files, left, path, false);
      notice = kept.empty() ? notice : outside_notice(shown_name, kept);
    }
  }
  return notice;
}

Replacement replace_file(FileSystem& files, const std::string& path, std::string_view bytes,
                         const KnownFile& known, const std::string& shown_name) {
  Replacement replacement;
  NewFile file = create_beside(files, path);
  if (file.descriptor < 0) {
    replacement.failure = failure("cannot create a new file", file.error);
    return replacement;
  }
  replacement.failure = fill(files, file.descriptor, path, bytes, known);
  if (replacement.failure.empty()) {
    // Whole: from now on its name says what it may hold after a kill.
    const std::string whole =
        whole_file_name(file.path, {bytes_hash(bytes), bytes_hash(known.bytes)});
    if (files.rename(file.path, whole) == 0) {
      file.path = whole;
    } else {
      replacement.failure = failure("cannot rename", errno);
    }
  }
  if (replacement.failure.empty()) {
    replacement.failure = take_name(files, file.path, path, known, replacement, shown_name);
  }
  if (!replacement.failure.empty()) {
    files.close(file.descriptor);
    if (files.unlink(file.path) != 0) {
      replacement.left_over.push_back(file.path);
    }
    return replacement;
  }
  replacement.descriptor = file.descriptor;
  if (files.sync_folder(split_path(path).folder.empty() ? "." : split_path(path).folder) != 0) {
    const std::string cause = failure("cannot sync the folder", errno);
    replacement.synced = false;
    replacement.notice = (replacement.notice.empty() ? "" : replacement.notice + "; ") +
                         "Saved, may not survive a power cut: " + cause;
  }
  return replacement;
}

}  // namespace tarvesto
