// The terminfo database, kept apart: its header defines every capability's
// name as a macro, which would rename the same words anywhere else.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvesto {

/// What an entry holds of the strings asked for, and its margin flags.
struct TerminfoEntry {
  /// In the order of the names asked for; empty where the entry has none.
  std::vector<std::string> strings;
  /// am and xenl.
  bool margins_wrap = false;
  bool wrap_waits = false;
};

/// The named entry (TERM's when the name is empty), the current terminal
/// left as it was; nothing when the database has none.
std::optional<TerminfoEntry> read_terminfo_entry(const std::string& terminal_type,
                                                 const std::vector<const char*>& names);

/// The entry loaded already (by setupterm); nothing when none is. Reading
/// the database a second time would only cost start-up time.
std::optional<TerminfoEntry> loaded_terminfo_entry(const std::vector<const char*>& names);

/// A parametrised string with its parameters filled in (tparm); empty when
/// the format is.
std::string terminfo_expanded(const std::string& format, long first, long second);

}  // namespace tarvesto
