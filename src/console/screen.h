// The 80x25 text screen as plain memory: cells, cursor and the writing rules.
//
// Rows and columns count from 1. Rows 1 to 24 form the scroll area; row 25
// lies outside it and is reached only by positioning. A character written in
// column 80 moves the cursor to column 1 of the next row at once, and moving
// to the next row from row 24 or 25 scrolls rows 2 to 24 up by one (row 1's
// content is lost, row 24 becomes blank, row 25 never moves). Each cell holds
// one code page 437 byte; 0 and 32 both show as a blank.
#pragma once

#include <array>

namespace tarvesto {

class Screen {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;
  static constexpr int scroll_rows = 24;

  /// The byte in a cell; row and column are clamped to the screen.
  [[nodiscard]] unsigned char cell(int row, int column) const;
  /// A whole row's cells, column 1 first; the row is clamped to the screen.
  /// The terminal copies rows on every frame, a cell at a time would cost it.
  [[nodiscard]] const std::array<unsigned char, columns>& row_cells(int row) const;
  [[nodiscard]] int cursor_row() const { return cursor_row_; }
  [[nodiscard]] int cursor_column() const { return cursor_column_; }
  [[nodiscard]] bool cursor_visible() const { return cursor_visible_; }
  /// How many positions given to set_cursor or set_cell lay off the screen
  /// and had to be clamped; no caller means to, so the fuzzer expects 0.
  [[nodiscard]] int clamped_positions() const { return clamped_positions_; }
  /// How many times the scroll area has scrolled since the screen was made.
  /// The program never means to scroll, so the fuzzer expects 0.
  [[nodiscard]] int scrolls() const { return scrolls_; }

  /// Blanks all 25 rows and homes the cursor; visibility is unchanged.
  void clear();
  /// Moves the cursor, clamping the position to the screen so that no write
  /// can ever land outside it.
  void set_cursor(int row, int column);
  void set_cursor_visible(bool visible) { cursor_visible_ = visible; }
  /// Writes one byte at the cursor and advances it by the wrapping rules.
  void put(unsigned char byte);
  /// Sets one cell without moving the cursor (and so without wrapping or
  /// scrolling); the position is clamped to the screen.
  void set_cell(int row, int column, unsigned char byte);
  /// Blanks a whole row without moving the cursor; the row is clamped to the
  /// screen, and one off the screen counts as a clamped position for each
  /// of its cells, as setting them one by one would.
  void blank_row(int row);
  /// Goes to column 1 of the next row, scrolling from row 24 or 25.
  void next_line();

 private:
  void scroll_up();
  /// Counts a position that lies off the screen.
  void note_if_off_screen(int row, int column);

  /// Cells row-major, [row - 1][column - 1].
  std::array<std::array<unsigned char, columns>, rows> cells_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool cursor_visible_ = false;
  int clamped_positions_ = 0;
  int scrolls_ = 0;
};

}  // namespace tarvesto
