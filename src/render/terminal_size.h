// The terminal's size: which one the program believes.
//
// The kernel reports any size from 0x0 to 65535x65535. A dimension that it
// reports as 0 (a serial line, a pseudo-terminal that nobody sized) is taken
// from LINES or COLUMNS when they hold a whole number from 1 to 65535, then
// from the terminal description, and is 24 rows or 80 columns when nothing
// says. Any size is taken as it is: the program draws only the top left
// 80x25 (or the size notice), so nothing grows with the terminal.
#pragma once

#include <optional>
#include <string_view>

namespace tarvesto {

struct TerminalSize {
  int rows = 0;
  int columns = 0;

  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

/// Everything that may tell the size, as found.
struct SizeSources {
  /// What the kernel reports; 0 where it does not know.
  TerminalSize reported;
  /// The environment's LINES and COLUMNS, if set.
  std::optional<std::string_view> lines;
  std::optional<std::string_view> columns;
  /// The terminal description's lines and cols; 0 or less where it has none.
  TerminalSize described;
};

/// The size the program takes the terminal to have.
TerminalSize choose_terminal_size(const SizeSources& sources);

}  // namespace tarvesto
