// A terminal type's own key sequences, read from its terminfo entry, so
// that a test types exactly what that terminal would send.
#pragma once

#include <string>

namespace tarvesto::e2e {

/// The string capability (such as "kf1") of a terminal type; empty when the
/// entry has none.
std::string terminfo_string(const std::string& term, const char* capability);

}  // namespace tarvesto::e2e
