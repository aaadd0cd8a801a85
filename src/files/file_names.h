// The names of the files that a table file puts beside itself.
//
// A save writes its new file under ".NAME.tarvesto-PID-N"; once the file is
// whole and synced it is renamed to ".NAME.tarvesto-PID-N-NEW-OLD", where
// NEW is a hash of the bytes it holds and OLD one of the bytes it is to
// replace, and then takes the name. It keeps an outside version of the file under
// "NAME.outside-N" (N from 1, the first free). A new file that a kill left
// behind thus tells what it should hold: part of the new bytes (killed
// while writing), the new bytes (killed before the rename) or the old ones
// (the rename swapped the old file into its name); any other bytes are
// another program's, written in that last instant. Where NAME is too long for such a name to fit
// the folder's limit, its start stands in for it, followed by "~" and 16 hexadecimal digits of a
// hash of the whole name, so that names that begin alike still differ and every such name stays
// within the limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvesto {

/// The folder of a path with its slash (empty for none), and the name.
struct SplitPath {
  std::string folder;
  std::string name;
};
SplitPath split_path(const std::string& path);

/// How the names of the new files of saves into the named file begin,
/// within a folder whose names are at most limit bytes long.
std::string new_file_prefix(std::string_view name, std::size_t limit);

/// A hash of a file's bytes, for the names of new files.
std::uint64_t bytes_hash(std::string_view bytes);

/// The hashes that a new file's name holds.
struct NewFileHashes {
  std::uint64_t new_bytes = 0;
  std::uint64_t old_bytes = 0;
};

/// The name of the new file with the prefix, the pid and the number.
std::string new_file_name(const std::string& prefix, long pid, long number);

/// The name of a new file once it is whole: its name and the hashes.
std::string whole_file_name(const std::string& new_file, const NewFileHashes& hashes);

/// Whether a name is the prefix and then "PID-N", with or without the
/// hashes after it.
bool is_new_file_name(std::string_view name, std::string_view prefix);

/// The hashes of a new file's name, if it has them.
std::optional<NewFileHashes> new_file_hashes(std::string_view name, std::string_view prefix);

/// The name that keeps the n-th outside version of the named file.
std::string outside_version_name(std::string_view name, std::size_t limit, long number);

}  // namespace tarvesto
