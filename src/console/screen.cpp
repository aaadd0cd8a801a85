/*
 * Bytes go in at the cursor through put, which wraps by way of next_line and scroll_up, or
 * straight into cells with the cursor left alone. Whatever moves the cursor keeps it on the
 * screen, so put indexes without clamping. Off-screen reads are clamped but, unlike writes and
 * cursor moves, not counted.
 */
#include "console/screen.h"

#include <algorithm>

namespace tarvesto {

unsigned char Screen::cell(int row, int column) const {
  row = std::clamp(row, 1, rows);
  column = std::clamp(column, 1, columns);
  return cells_[row - 1][column - 1];
}

const std::array<unsigned char, Screen::columns>& Screen::row_cells(int row) const {
  return cells_[std::clamp(row, 1, rows) - 1];
}

void Screen::clear() {
  for (auto& row : cells_) {
    row.fill(' ');
  }
  cursor_row_ = 1;
  cursor_column_ = 1;
}

void Screen::set_cursor(int row, int column) {
  // Must see the raw position, before clamping hides the error; row 0 with column 81 counts once.
  note_if_off_screen(row, column);
  cursor_row_ = std::clamp(row, 1, rows);
  cursor_column_ = std::clamp(column, 1, columns);
}

void Screen::put(unsigned char byte) {
  cells_[cursor_row_ - 1][cursor_column_ - 1] = byte;
  if (cursor_column_ < columns) {
    ++cursor_column_;
  } else {
    next_line();
  }
}

void Screen::set_cell(int row, int column, unsigned char byte) {
  note_if_off_screen(row, column);
  cells_[std::clamp(row, 1, rows) - 1][std::clamp(column, 1, columns) - 1] = byte;
}

void Screen::blank_row(int row) {
  if (row < 1 || row > rows) {
    clamped_positions_ += columns;
  }
  cells_[std::clamp(row, 1, rows) - 1].fill(' ');
}

void Screen::next_line() {
  cursor_column_ = 1;
  // From row 25 the cursor goes back to row 24, after the scroll.
  if (cursor_row_ >= scroll_rows) {
    scroll_up();
    cursor_row_ = scroll_rows;
  } else {
    ++cursor_row_;
  }
}

void Screen::note_if_off_screen(int row, int column) {
  if (row < 1 || row > rows || column < 1 || column > columns) {
    ++clamped_positions_;
  }
}

void Screen::scroll_up() {
  ++scrolls_;
  // Indexes 1 to 23 move to 0 to 22; copying forward is sound because the destination starts
  // before the source.
  std::move(cells_.begin() + 1, cells_.begin() + scroll_rows, cells_.begin());
  cells_[scroll_rows - 1].fill(' ');
}

}  // namespace tarvesto
