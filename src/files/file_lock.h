// The lock that makes a program the one writer of a table file.
//
// A POSIX record lock (fcntl) over the whole file, on the file itself: the
// kernel drops it when its holder ends, however it ends, so it never goes
// stale, and a second program asking for it learns the holder's pid. A
// record lock belongs to the process and the file: closing any descriptor
// of the file in this process drops it, so the file is opened once and read
// through that descriptor. A save replaces the file by another, locked
// before it takes the name; a program that locked the old file just then
// sees that the name has moved on and asks again.
#pragma once

#include <string>

#include "files/file_system.h"

namespace tarvesto {

struct LockedFile {
  /// Open for reading and writing, locked.
  int descriptor = -1;
  /// The file did not exist and was created empty.
  bool created = false;
};

/// Opens the file that the path names (following symbolic links, creating
/// it when missing) and locks it. Throws TableFileError: exit_file_in_use
/// when another process holds the lock, exit_bad_file when the path cannot
/// be opened, is no regular file or cannot be locked.
LockedFile open_locked(FileSystem& files, const std::string& path, const std::string& shown_path);

}  // namespace tarvesto
