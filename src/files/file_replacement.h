// The crash-safe replacement of a file's whole content.
//
// The new bytes go into a new file in the same folder, which is given the
// old file's permissions (and owner, where that is allowed), locked, written
// and synced to the disk; only then does it take the old one's name, in one
// rename, and the folder is synced so that the new name lasts. Whenever the
// program is killed, the name holds either the old bytes or the new ones,
// never a mix. A failure before the rename removes the new file and leaves
// the old one as it was; a kill before it leaves the new file behind, for
// the next opening to remove.
#pragma once

#include <string>
#include <string_view>

namespace tarvesto {

struct Replacement {
  /// The new file, open and locked, once it has taken the name; else -1.
  int descriptor = -1;
  /// Why the replacement failed or is not yet on the disk; empty on success.
  std::string error;
};

/// Replaces the file at the path (no symbolic link: the file itself) by one
/// holding the bytes, with the permissions of the file open at old.
Replacement replace_file(const std::string& path, std::string_view bytes, int old);

/// Removes the new files that saves into the path left behind when they
/// were killed before their rename. Only for the holder of the path's lock:
/// a save in progress holds it.
void remove_left_over_files(const std::string& path);

}  // namespace tarvesto
