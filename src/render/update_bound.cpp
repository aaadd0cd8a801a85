/*
 * Adds up a lower bound on an update's bytes row by row, without planning any output. Equal rows
 * are skipped; the others are split into runs of one glyph, each priced from its changed cells and
 * the least repeat cost.
 */
#include "render/update_bound.h"

#include <algorithm>
#include <cstddef>

namespace tarvesto::render {

namespace {

bool rows_equal(const Grid& shown, const Grid& next, int row) {
  const auto columns = static_cast<std::ptrdiff_t>(next.columns);
  const auto start = next.cells.begin() + (row - 1) * columns;
  return std::equal(start, start + columns, shown.cells.begin() + (row - 1) * columns);
}

}  // namespace

std::size_t least_repeat_cost(const SequenceCosts& costs) {
  std::size_t least = unavailable;
  // Entries for counts 0 and 1 are not weighed; a table with no others leaves the result at
  // unavailable.
  for (std::size_t count = 2; count < costs.repeat.size(); ++count) {
    least = std::min(least, costs.repeat[count]);
  }
  return least;
}

int only_changed_row(const Grid& shown, const Grid& next) {
  int found = 0;
  for (int row = 1; row <= next.rows; ++row) {
    if (!rows_equal(shown, next, row)) {
      if (found != 0) {
        // A second differing row settles the answer, so the remaining rows are not compared.
        return -1;
      }
      found = row;
    }
  }
  return found;
}

std::size_t fewest_update_bytes(const Grid& shown, const Grid& next,
                                const TerminalCapabilities& terminal) {
  const std::size_t repeat = least_repeat_cost(terminal.costs(next.rows, next.columns));
  std::size_t bytes = 0;
  for (int row = 1; row <= next.rows; ++row) {
    if (rows_equal(shown, next, row)) {
      continue;  // a row the same throughout: nothing of it changes
    }
    for_each_glyph_run(shown, next, row, [&](unsigned char glyph, std::size_t changed) {
      if (glyph == ' ' || changed == 0) {
        return;
      }
      const std::size_t written = terminal.glyph(glyph).size();
      // changed is at least 1 here, so the subtraction cannot wrap. Five changed cells of a
      // one-byte glyph, with a least repeat cost of 3, count 1 + min(4, 3) = 4 bytes.
      const std::size_t rest = (changed - 1) * written;
      bytes += written + (written == 1 ? std::min(rest, repeat) : rest);
    });
  }
  return bytes;
}

}  // namespace tarvesto::render
