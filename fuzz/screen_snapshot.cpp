/*
 * Copies a Screen's cells and cursor into a value of its own, stored row after row, from which one
 * row can be read back as text.
 */
#include "screen_snapshot.h"

#include <cstddef>

namespace tarvesto::fuzz {

std::string ScreenSnapshot::row(int row) const {
  const auto start = cells.begin() + static_cast<std::ptrdiff_t>(row - 1) * Screen::columns;
  std::string text(start, start + Screen::columns);
  for (char& c : text) {
    c = c == '\0' ? ' ' : c;
  }
  // Zero cells are blanks by now, so they are trimmed too. In a blank row the search gives npos,
  // npos + 1 wraps to 0, and the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

ScreenSnapshot take_snapshot(const Screen& screen) {
  ScreenSnapshot snapshot;
  auto cell = snapshot.cells.begin();
  for (int row = 1; row <= Screen::rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      *cell++ = screen.cell(row, column);
    }
  }
  snapshot.cursor_row = screen.cursor_row();
  snapshot.cursor_column = screen.cursor_column();
  snapshot.cursor_visible = screen.cursor_visible();
  return snapshot;
}

}  // namespace tarvesto::fuzz
