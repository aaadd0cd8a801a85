#include "render/update_bound.h"

#include <algorithm>
#include <cstddef>

namespace tarvesto::render {

namespace {

unsigned char blanked(unsigned char cell) { return cell == 0 ? ' ' : cell; }

/// The least a repeat of any count costs (unavailable: none).
std::size_t least_repeat(const SequenceCosts& costs) {
  std::size_t least = unavailable;
  for (std::size_t count = 2; count < costs.repeat.size(); ++count) {
    least = std::min(least, costs.repeat[count]);
  }
  return least;
}

}  // namespace

std::size_t fewest_update_bytes(const Grid& shown, const Grid& next,
                                const TerminalCapabilities& terminal) {
  const std::size_t repeat = least_repeat(terminal.costs(next.rows, next.columns));
  std::size_t bytes = 0;
  const auto columns = static_cast<std::ptrdiff_t>(next.columns);
  for (int row = 1; row <= next.rows; ++row) {
    const auto start = next.cells.begin() + (row - 1) * columns;
    if (std::equal(start, start + columns, shown.cells.begin() + (row - 1) * columns)) {
      continue;  // a row the same throughout: nothing of it changes
    }
    for (int column = 1; column <= next.columns;) {
      const unsigned char glyph = blanked(next.cell(row, column));
      std::size_t changed = 0;
      for (; column <= next.columns && blanked(next.cell(row, column)) == glyph; ++column) {
        changed += blanked(shown.cell(row, column)) != glyph ? 1 : 0;
      }
      if (glyph == ' ' || changed == 0) {
        continue;
      }
      const std::size_t written = terminal.glyph(glyph).size();
      const std::size_t rest = (changed - 1) * written;
      bytes += written + (written == 1 ? std::min(rest, repeat) : rest);
    }
  }
  return bytes;
}

}  // namespace tarvesto::render
