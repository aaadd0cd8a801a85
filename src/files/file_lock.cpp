#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "files/table_file_error.h"

namespace tarvesto {

namespace {

/// A lock holder that lets go and a save that moves the name on can each
/// make one try fail; far fewer tries than this settle it.
constexpr int attempts = 100;

[[noreturn]] void refuse(const std::string& shown_path, const std::string& what, int error) {
  throw TableFileError(shown_path + ": " + what + ": " + std::strerror(error), exit_bad_file);
}

/// Opens the path for reading and writing, creating the file when it is
/// missing; a FIFO or a device opens without blocking and is then refused.
LockedFile open_or_create(FileSystem& files, const std::string& path,
                          const std::string& shown_path) {
  constexpr int flags = O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  LockedFile file;
  file.descriptor = files.open(path, flags);
  if (file.descriptor < 0 && errno == ENOENT) {
    constexpr mode_t everyone_may_read_and_write = 0666;  // less the umask
    file.descriptor = files.create(path, flags | O_EXCL, everyone_may_read_and_write);
    if (file.descriptor < 0 && errno == EEXIST) {
      return file;  // made by another program this instant: open it again
    }
    if (file.descriptor < 0) {
      refuse(shown_path, "cannot create", errno);
    }
    file.created = true;
  } else if (file.descriptor < 0) {
    refuse(shown_path, "cannot open", errno);
  }
  struct stat status {};
  if (files.fstat(file.descriptor, status) != 0 || !S_ISREG(status.st_mode)) {
    files.close(file.descriptor);
    throw TableFileError(shown_path + ": not a regular file", exit_bad_file);
  }
  return file;
}

/// Whether the path still names the open file.
bool still_named(FileSystem& files, const std::string& path, int descriptor) {
  struct stat named {};
  struct stat opened {};
  return files.stat(path, named) == 0 && files.fstat(descriptor, opened) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

/// Locks the opened file; false when it must be opened again.
bool take_lock(FileSystem& files, const LockedFile& file, const std::string& path,
               const std::string& shown_path) {
  if (files.lock(file.descriptor) != 0) {
    const int error = errno;
    if (error != EACCES && error != EAGAIN) {
      files.close(file.descriptor);
      refuse(shown_path, "cannot lock", error);
    }
    const pid_t holder = files.lock_holder(file.descriptor);
    files.close(file.descriptor);
    if (holder > 0) {
      throw TableFileError(
          shown_path + " is open in another tarvesto (pid " + std::to_string(holder) + ")",
          exit_file_in_use);
    }
    return false;  // the holder let go meanwhile
  }
  if (!still_named(files, path, file.descriptor)) {
    files.close(file.descriptor);  // a save replaced the file meanwhile
    return false;
  }
  return true;
}

}  // namespace

LockedFile open_locked(FileSystem& files, const std::string& path, const std::string& shown_path) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const LockedFile file = open_or_create(files, path, shown_path);
    if (file.descriptor >= 0 && take_lock(files, file, path, shown_path)) {
      return file;
    }
  }
  throw TableFileError(shown_path + ": cannot lock: it keeps being replaced", exit_bad_file);
}

}  // namespace tarvesto
