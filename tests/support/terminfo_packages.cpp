#include "support/terminfo_packages.h"

#include <algorithm>
#include <array>

namespace tarvesto::testing {

namespace {

/// The entries of ncurses-base that the tests read; every other one they
/// read is in ncurses-term.
constexpr std::array<std::string_view, 13> base_entries = {
    "ansi",          "dumb",  "linux", "rxvt", "rxvt-unicode", "screen",        "screen-256color",
    "tmux-256color", "vt100", "vt220", "vt52", "xterm",        "xterm-256color"};

}  // namespace

std::string_view terminfo_package(std::string_view entry) {
  const bool in_base =
      std::find(base_entries.begin(), base_entries.end(), entry) != base_entries.end();
  return in_base ? "ncurses-base" : "ncurses-term";
}

std::string missing_terminfo_entry(std::string_view entry) {
  return "the terminfo entry '" + std::string(entry) + "' is not installed: Debian's package " +
         std::string(terminfo_package(entry)) + " has it (the README's set-up installs it)";
}

}  // namespace tarvesto::testing
