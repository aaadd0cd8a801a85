// xterm's strings, as a terminfo entry would give them, for tests that
// build a terminal from a few strings and check what the renderer sends:
// libvterm reads them as xterm does.
#pragma once

#include <map>
#include <string>

namespace tarvesto::testing {

/// The names and strings of xterm's entry that the renderer may use.
[[nodiscard]] std::map<std::string, std::string> xterm_strings();

}  // namespace tarvesto::testing
