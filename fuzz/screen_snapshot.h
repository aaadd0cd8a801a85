// A copy of the screen's cells and cursor, taken at one moment.
//
// The fuzzer looks at the screen before every key; a copy lets it tell
// cheaply whether anything changed since the last look, and its rows are
// plain cell bytes (0 read as a blank), right-trimmed like the golden
// format's rows but without converting them to UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "console/screen.h"

namespace tarvesto::fuzz {

struct ScreenSnapshot {
  /// Cells row-major, [(row - 1) * columns + column - 1].
  std::array<unsigned char, static_cast<std::size_t>(Screen::rows) * Screen::columns> cells{};
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = false;

  bool operator==(const ScreenSnapshot&) const = default;

  /// One row's bytes, trailing blanks and zeros removed.
  [[nodiscard]] std::string row(int row) const;
};

ScreenSnapshot take_snapshot(const Screen& screen);

}  // namespace tarvesto::fuzz
