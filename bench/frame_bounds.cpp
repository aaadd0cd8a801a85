#include "frame_bounds.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "console/code_page.h"

namespace tarvesto::bench {

namespace {

constexpr std::size_t visibility_sequence = 6;  // ESC [ ? 2 5 l
constexpr std::size_t erase_to_line_end = 3;    // ESC [ K

std::size_t glyph_bytes(unsigned char byte) {
  std::string text;
  append_utf8(text, byte == 0 ? U' ' : cp437_to_unicode(byte));
  return text.size();
}

bool same_glyph(unsigned char a, unsigned char b) {
  return a == b || (a == 0 && b == ' ') || (a == ' ' && b == 0);
}

std::size_t digits(int number) { return std::to_string(number).size(); }

/// ESC [ r ; c H, its parameters left out where they are 1.
std::size_t absolute_move(int row, int column) {
  if (column == 1) {
    return row == 1 ? 3 : 3 + digits(row);
  }
  return 4 + digits(row) + digits(column);
}

/// To another row in the same column: line feeds or ESC [ n B down, ESC [ n
/// A up (no count for one), or ESC [ r d to the row itself.
std::size_t vertical_move(int from, int to) {
  if (from == to) {
    return 0;
  }
  const int distance = std::abs(to - from);
  const std::size_t relative = distance == 1 ? 3 : 3 + digits(distance);
  const std::size_t down = std::min<std::size_t>(distance, relative);
  return std::min(to > from ? down : relative, 3 + digits(to));
}

/// Rightwards by ESC [ n C or by writing the new frame's cells on the way.
std::size_t move_right(const Screen& after, int row, int from, int to) {
  const int distance = to - from;
  std::size_t rewrite = 0;
  for (int column = from; column < to; ++column) {
    rewrite += glyph_bytes(after.cell(row, column));
  }
  return std::min(rewrite, distance == 1 ? 3 : 3 + digits(distance));
}

/// Within a row: a carriage return, ESC [ c G to the column itself, or
/// relative moves; a column past 80 is the pending wrap after the last cell,
/// from which only absolute ones are reliable.
std::size_t horizontal_move(const Screen& after, int row, int from, int to) {
  if (from == to) {
    return 0;
  }
  const std::size_t via_return = to == 1 ? 1 : 1 + move_right(after, row, 1, to);
  const std::size_t absolute = std::min(via_return, 3 + digits(to));
  if (from > Screen::columns) {
    return absolute;
  }
  if (to > from) {
    return std::min(absolute, move_right(after, row, from, to));
  }
  const int distance = from - to;  // backspaces or ESC [ n D
  return std::min({absolute, static_cast<std::size_t>(distance),
                   distance == 1 ? std::size_t{3} : 3 + digits(distance)});
}

/// The cheapest way from the cursor to a cell: an absolute move, or moves
/// along the column and then the row.
std::size_t move_cost(const Screen& after, int from_row, int from_column, int row, int column) {
  if (from_row == row && from_column == column) {
    return 0;
  }
  const std::size_t relative =
      vertical_move(from_row, row) + horizontal_move(after, row, from_column, column);
  return std::min(absolute_move(row, column), relative);
}

bool blank_to_line_end(const Screen& frame, int row, int column) {
  for (int c = column; c <= Screen::columns; ++c) {
    if (!same_glyph(frame.cell(row, c), ' ')) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::size_t lower_bound_bytes(const Screen& before, const Screen& after) {
  std::size_t bytes = 0;
  int cursor_row = before.cursor_row();
  int cursor_column = before.cursor_column();
  for (int row = 1; row <= Screen::rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      if (same_glyph(before.cell(row, column), after.cell(row, column))) {
        continue;
      }
      bytes += move_cost(after, cursor_row, cursor_column, row, column);
      cursor_row = row;
      if (blank_to_line_end(after, row, column)) {
        bytes += erase_to_line_end;
        cursor_column = column;
        break;
      }
      bytes += glyph_bytes(after.cell(row, column));
      cursor_column = column + 1;  // past column 80 it is no cell: the next move is absolute
    }
  }
  if (after.cursor_visible()) {
    bytes += move_cost(after, cursor_row, cursor_column, after.cursor_row(), after.cursor_column());
  }
  if (after.cursor_visible() != before.cursor_visible()) {
    bytes += visibility_sequence;
  }
  return bytes;
}

std::size_t full_repaint_bytes(const Screen& frame) {
  std::size_t bytes = 0;
  for (int row = 1; row <= Screen::rows; ++row) {
    bytes += absolute_move(row, 1);
    for (int column = 1; column <= Screen::columns; ++column) {
      bytes += glyph_bytes(frame.cell(row, column));
    }
  }
  return bytes;
}

}  // namespace tarvesto::bench
