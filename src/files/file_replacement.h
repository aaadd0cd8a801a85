// The crash-safe replacement of a file's whole content, keeping what
// another program put there.
//
// The new bytes go into a new file in the same folder, which is given the
// old file's permissions (and owner, where that is allowed), locked, written
// and synced to the disk, then renamed to a name that holds hashes of its
// bytes and of the bytes it is to replace (file_names.h). Then the file at
// the name is looked at: if it is no longer the one last read or written
// (another file has the name, or the file's bytes changed), that version is
// first given a name of its own beside it, so nothing another program wrote
// is lost; if another program holds its lock (another tarvesto on the
// name), it is left alone and the save fails. Only then does the new file
// take the name: by swapping names with the old one in one rename, so that
// a version written in the last instant is still caught and kept; or, where
// nothing has the name, only if nothing took it meanwhile. The old file
// then waits under the new file's name until the caller settles it
// (settle_replaced), so that a program that opened it just before the
// rename and writes into it after does not lose what it writes. Finally
// the folder is synced so that the new name lasts. Whenever the program is
// killed, the name holds either the old bytes or the new ones, never a mix,
// and what a kill leaves beside it the next opening judges by its name
// (settle_left_over_files). A failure before the rename removes the new
// file and leaves the old one as it was.
#pragma once

#include <sys/types.h>

#include <optional>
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
  /// Where the replaced file went when it was the known one as it was: it
  /// stays there until the caller has made sure no program wrote into it
  /// in the instant of the rename (settle_replaced); empty otherwise.
  std::string replaced;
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

/// Removes the replaced file that a save left where its new file was
/// (Replacement::replaced) if it still holds the known bytes; keeps it as
/// an outside version otherwise. Returns what the user must know of that,
/// or nothing when the file cannot be read now, to be tried again later.
std::optional<std::string> settle_replaced(FileSystem& files, const std::string& replaced,
                                           const KnownFile& known, const std::string& path,
                                           const std::string& shown_name,
                                           std::vector<std::string>& left_over);

/// Removes the new files that saves into the path left behind when they
/// were killed; one that holds neither the bytes its save wrote nor those
/// it replaced holds another program's, and is kept as an outside version.
/// Returns what the user must know of that, or the empty text. Only for
/// the holder of the path's lock: a save in progress holds it.
std::string settle_left_over_files(FileSystem& files, const std::string& path,
                                   const std::string& shown_name);

/// Gives the file at from an outside version's name beside the path, by a
/// second name (keep_link) or by moving it; the name, or the empty text
/// with errno set.
std::string keep_outside_version(FileSystem& files, const std::string& from,
                                 const std::string& path, bool keep_link);

/// What the message row says of an outside version kept.
std::string outside_notice(const std::string& shown_name, const std::string& kept);

}  // namespace tarvesto
