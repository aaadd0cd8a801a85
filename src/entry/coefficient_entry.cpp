#include "entry/coefficient_entry.h"

#include <algorithm>
#include <string>
#include <utility>

#include "entry/entry_line.h"
#include "poly/coefficient_list.h"

namespace tarvesto {

namespace {

/// Where on the screen the entry line lives: from its start cell on, row by
/// row, down to column 80 of row 24 (or the end of the start row when the
/// entry starts on row 25).
class LineArea {
 public:
  LineArea(int row, int column)
      : start_(cell_index(row, column)),
        end_(cell_index(std::max(row, Screen::scroll_rows), Screen::columns) + 1) {}

  /// How many characters fit between the start and the last cell.
  [[nodiscard]] std::size_t capacity() const { return static_cast<std::size_t>(end_ - start_); }
  /// The row of the character at an offset from the line's start.
  [[nodiscard]] int row_of(std::size_t offset) const {
    return index_of(offset) / Screen::columns + 1;
  }
  /// The column of the character at an offset from the line's start.
  [[nodiscard]] int column_of(std::size_t offset) const {
    return index_of(offset) % Screen::columns + 1;
  }

 private:
  static int cell_index(int row, int column) { return (row - 1) * Screen::columns + column - 1; }
  [[nodiscard]] int index_of(std::size_t offset) const { return start_ + static_cast<int>(offset); }

  /// The start cell, counted row by row from row 1, column 1 (0).
  int start_;
  /// One past the last cell the line may use.
  int end_;
};

/// Writes the line cell by cell, so that nothing wraps or scrolls on the
/// way, and leaves the visible cursor directly after it (on its last
/// character when it fills the area).
void draw_line(Console& console, const LineArea& area, const std::string& line) {
  for (std::size_t offset = 0; offset < line.size(); ++offset) {
    console.write_cell(area.row_of(offset), area.column_of(offset), line[offset]);
  }
  const std::size_t cursor = std::min(line.size(), area.capacity() - 1);
  console.set_cursor(area.row_of(cursor), area.column_of(cursor));
  console.show_cursor(true);
}

/// Blanks the cells that a key left behind, never outside the area.
void blank_cells(Console& console, const LineArea& area, Blanking blanking) {
  const std::size_t end = std::min(blanking.first + blanking.count, area.capacity());
  for (std::size_t offset = blanking.first; offset < end; ++offset) {
    console.write_cell(area.row_of(offset), area.column_of(offset), ' ');
  }
}

}  // namespace

std::optional<Polynomial> enter_coefficients(Console& console) {
  const LineArea area(console.cursor_row(), console.cursor_column());
  EntryLine entry(area.capacity());
  std::string refusal;
  for (;;) {
    draw_line(console, area, entry.text());
    if (!refusal.empty()) {
      console.show_notice_below(std::exchange(refusal, {}));
    }
    const KeyboardInput input = console.wait_key_or_paste();
    if (const Paste* paste = std::get_if<Paste>(&input)) {
      PasteOutcome outcome = entry.apply_paste(*paste);
      blank_cells(console, area, outcome.blanking);
      refusal = std::move(outcome.refusal);
      continue;
    }
    const char key = std::get<Key>(input).character();
    if (key == keys::enter || key == keys::escape) {
      console.show_cursor(false);
      if (key == keys::escape) {
        return std::nullopt;
      }
      return text_to_coefficients(entry.text());
    }
    blank_cells(console, area, entry.apply_key(key));
  }
}

}  // namespace tarvesto
