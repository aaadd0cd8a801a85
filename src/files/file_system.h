// The file system calls of the table file, through one seam.
//
// Every call the table file makes goes through a FileSystem: the real one
// makes the POSIX call; a test's fake fails any chosen call with any chosen
// errno, or waits in it, by overriding before(). Each call returns what its
// POSIX call returns, -1 with errno set on a failure; an EINTR is retried,
// so a call interrupted once goes on as if it had not been.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace tarvesto {

/// What a call does, for a fake to choose the calls it fails.
enum class FileCall {
  open,
  create,
  permissions,
  lock,
  read,
  write,
  sync,
  rename,
  /// The renames that swap two names or refuse to replace one.
  swap,
  folder_sync,
  unlink,
  stat,
};

/// The names of the calls, for messages of tests.
const char* file_call_name(FileCall call);

class FileSystem {
 public:
  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  /// Opens an existing file or folder.
  int open(const std::string& path, int flags);
  /// Opens a file, creating it: with O_EXCL a new one.
  int create(const std::string& path, int flags, mode_t mode);
  /// Gives the file the owner (where allowed) and permission bits.
  int set_permissions(int descriptor, const struct stat& like);
  /// Locks the whole file for writing at once, without waiting.
  int lock(int descriptor);
  /// The pid of another process that holds a lock on the file, 0 if none;
  /// -1 when that cannot be told.
  pid_t lock_holder(int descriptor);
  ssize_t read(int descriptor, char* buffer, std::size_t size, off_t offset);
  ssize_t write(int descriptor, const char* bytes, std::size_t size);
  int sync(int descriptor);
  /// Syncs the folder's entries (its names) to the disk.
  int sync_folder(const std::string& folder);
  /// Renames over whatever has the new name.
  int rename(const std::string& from, const std::string& to);
  /// Swaps two names at once; EINVAL where the file system cannot.
  int exchange(const std::string& first, const std::string& second);
  /// Renames only where nothing has the new name (EEXIST otherwise); EINVAL
  /// where the file system cannot tell.
  int rename_new(const std::string& from, const std::string& to);
  /// Gives the file a second name; EEXIST where the name is taken.
  int link(const std::string& from, const std::string& to);
  int unlink(const std::string& path);
  int stat(const std::string& path, struct stat& status);
  int fstat(int descriptor, struct stat& status);
  /// Closing never fails the table file: its files are synced before.
  void close(int descriptor);
  /// The names in a folder ("" for the working one); empty when it cannot
  /// be read.
  std::vector<std::string> list(const std::string& folder);
  /// The longest name that the folder takes.
  std::size_t name_limit(const std::string& folder);

 protected:
  /// Called before each call does anything: an errno makes it fail with
  /// that errno without doing it; 0 lets it go on.
  virtual int before(FileCall /*call*/) { return 0; }

 private:
  /// Whether before() lets the call go on; sets errno when not.
  bool allowed(FileCall call);
};

}  // namespace tarvesto
