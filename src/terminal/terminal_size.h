// The terminal's size: which one the program believes, and which one the
// terminal library is told.
//
// The kernel reports any size from 0x0 to 65535x65535. A dimension that it
// reports as 0 (a serial line, a pseudo-terminal that nobody sized) is taken
// from LINES or COLUMNS when they hold a whole number from 1 to 65535, then
// from the terminal description, and is 24 rows or 80 columns when nothing
// says. The terminal library keeps sizes in a short and allocates every cell
// of its windows, so it is told at most curses_size_limit of either
// dimension: the program draws only the top left 80x25, and a terminal
// larger than the limit is used at its top left as any larger one is.
#pragma once

#include <optional>
#include <string>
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

/// The most of either dimension that the terminal library is told.
inline constexpr int curses_size_limit = 256;

/// The size the program takes the terminal to have.
TerminalSize choose_terminal_size(const SizeSources& sources);

/// The size to tell the terminal library for a terminal of that size.
TerminalSize size_for_curses(TerminalSize size);

/// Gathers the sources on the terminal of standard output and chooses; the
/// terminal description must be loaded.
TerminalSize read_terminal_size();

/// While it lives, LINES and COLUMNS hold a size that the terminal library
/// can hold, chosen before the terminal description is loaded: the library
/// reads the size itself once, when it opens the terminal, and the
/// environment overrides what the kernel reports. The previous values come
/// back when it goes.
class SizeWhileOpening {
 public:
  SizeWhileOpening();
  SizeWhileOpening(const SizeWhileOpening&) = delete;
  SizeWhileOpening& operator=(const SizeWhileOpening&) = delete;
  ~SizeWhileOpening();

 private:
  std::optional<std::string> lines_;
  std::optional<std::string> columns_;
};

}  // namespace tarvesto
