// What a terminal shows, as the renderer sees it: cells of code page 437
// and the cursor. A header of its own, so that the planner and the shifts
// that the renderer is made of need not include the renderer.
#pragma once

#include <cstddef>
#include <vector>

namespace tarvesto {

/// Any grid of code page 437 cells, row by row, with its cursor.
struct Grid {
  int rows = 0;
  int columns = 0;
  /// rows * columns cells, row 1 first.
  std::vector<unsigned char> cells;
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = false;
  /// The hidden cursor surely waits in the last column to wrap with the
  /// next glyph: an update that wrote that column on a terminal that waits
  /// says so; a grid that does not know says nothing.
  bool cursor_waits = false;

  [[nodiscard]] unsigned char cell(int row, int column) const {
    return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)];
  }
  friend bool operator==(const Grid&, const Grid&) = default;
};

/// A cell as the terminal shows it: one never written is a blank.
inline unsigned char blanked(unsigned char cell) { return cell == 0 ? ' ' : cell; }

}  // namespace tarvesto
