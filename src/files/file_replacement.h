// The crash-safe replacement of a file's whole content, keeping what
// another program put there.
//
// The new bytes go into a new file in the same folder, which is given the
// old file's permissions (and owner, where that is allowed), locked, written
// and synced to the disk. Then the file at the name is looked at: if it is
// no longer the one last read or written (another file has the name, or the
// file's bytes changed), that version is first given a name of its own
// beside it (file_names.h), so nothing another program wrote is lost; if
// another program holds its lock (another tarvesto on the name), it is left
// alone and the save fails. Only then does the new file take the name: by
// swapping names with the old one in one rename, so that a version written
// in the last instant is still caught and kept; or, where nothing has the
// name, only if nothing took it meanwhile. Finally the folder is synced so
// that the new name lasts. Whenever the program is killed, the name holds
// either the old bytes or the new ones, never a mix. A failure before the
// rename removes the new file and leaves the old one as it was; a kill
// before it leaves the new file behind, for the next opening to remove.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace tarvesto {

/// The file that has the name as far as the program knows.
struct KnownFile {
  /// Open and locked.
  int descriptor = -1;
  dev_t device = 0;
  ino_t inode = 0;
  /// What it held when it was last read or written.
  std::string bytes;
};

struct Replacement {
  /// The new file, open and locked, once it has the name; else -1.
  int descriptor = -1;
  /// Why the new bytes do not have the name; empty once they do.
  std::string failure;
  /// What else the user must know: an outside version kept, or a name that
  /// may not last.
  std::string notice;
  /// The folder was synced: the name lasts a power cut.
  bool synced = true;
  /// Files that could not be removed, to try again later.
  std::vector<std::string> left_over;
};

/// Replaces the file at the path (no symbolic link: the file itself) by one
/// holding the bytes. Shows the file's name as shown_name in messages.
Replacement replace_file(FileSystem& files, const std::string& path, std::string_view bytes,
                         const KnownFile& known, const std::string& shown_name);

/// Reads the file from its start, up to one byte past the limit; false when
/// it cannot be read.
bool read_whole(FileSystem& files, int descriptor, std::size_t limit, std::string& bytes);

/// Removes the new files that saves into the path left behind when they
/// were killed before their rename. Only for the holder of the path's lock:
/// a save in progress holds it.
void remove_left_over_files(FileSystem& files, const std::string& path);

}  // namespace tarvesto
