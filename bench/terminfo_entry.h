// The terminfo database, kept apart: its header defines every capability's
// name as a macro, which would rename the same words anywhere else.
#pragma once

#include <string>

namespace tarvesto::bench {

/// Makes the terminal type's entry the current one; throws when it has none.
void load_terminfo_entry(const std::string& terminal_type);

/// The string capability as the entry holds it; empty when it is missing.
std::string terminfo_string(const char* name);

/// The capability's format with its parameters filled in; empty when the
/// format is.
std::string terminfo_expanded(const std::string& format, long first, long second = 0);

}  // namespace tarvesto::bench
