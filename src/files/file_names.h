// The names of the files that a table file puts beside itself.
//
// A save writes its new file under ".NAME.tarvesto-PID-N" and keeps an
// outside version of the file under "NAME.outside-N" (N from 1, the first
// free). Where NAME is too long for such a name to fit the folder's limit,
// its start stands in for it, followed by "~" and 16 hexadecimal digits of
// a hash of the whole name, so that names that begin alike still differ
// and every such name stays within the limit.
#pragma once

#include <cstddef>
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

/// The name of the new file with the prefix, the pid and the number.
std::string new_file_name(const std::string& prefix, long pid, long number);

/// Whether a name is the prefix and then "PID-N".
bool is_new_file_name(std::string_view name, std::string_view prefix);

/// The name that keeps the n-th outside version of the named file.
std::string outside_version_name(std::string_view name, std::size_t limit, long number);

}  // namespace tarvesto
