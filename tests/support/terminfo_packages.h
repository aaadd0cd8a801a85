// Where a terminfo entry that the tests use comes from on Debian.
//
// The tests read real entries from this machine's database. Most are in
// ncurses-base, which every Debian system has; the rest come with
// ncurses-term, which the README's set-up installs. A test whose entry is
// missing fails and says which package brings it, instead of passing
// without it or stopping the build.
#pragma once

#include <string>
#include <string_view>

namespace tarvesto::testing {

/// The Debian package that holds the entry.
std::string_view terminfo_package(std::string_view entry);

/// Why a test cannot run on this machine: the entry and its package.
std::string missing_terminfo_entry(std::string_view entry);

}  // namespace tarvesto::testing
