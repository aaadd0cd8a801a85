// The fewest bytes an update from one grid to another can send, counted
// cheaply: what a shift of rows leaves is planned only where that bound,
// with the shift, still comes under the best update found; and what the
// count is made of, which a key typed at the cursor is weighed by too.
#pragma once

#include <cstddef>

#include "render/grid.h"
#include "terminfo/terminal_capabilities.h"

namespace tarvesto::render {

/// Every cell to change to a glyph other than a blank is written, or
/// repeated right after the same glyph (only a one-byte glyph is): per run
/// of one glyph in the next row, a write and then the cheaper of writing
/// the run's other changed cells and one repeat. Blanks, moves, the
/// alternate set and the cursor count as free.
std::size_t fewest_update_bytes(const Grid& shown, const Grid& next,
                                const TerminalCapabilities& terminal);

/// The least a repeat of any count costs (unavailable: none).
std::size_t least_repeat_cost(const SequenceCosts& costs);

/// The one row in which the grids (of one size) differ: 0 where none
/// does, -1 where several do.
int only_changed_row(const Grid& shown, const Grid& next);

/// Each run of one glyph in a row of the next grid, left to right, with
/// how many of its cells change: visit(glyph, changed).
template <typename Visit>
void for_each_glyph_run(const Grid& shown, const Grid& next, int row, Visit visit) {
  for (int column = 1; column <= next.columns;) {
    const unsigned char glyph = blanked(next.cell(row, column));
    std::size_t changed = 0;
    for (; column <= next.columns && blanked(next.cell(row, column)) == glyph; ++column) {
      changed += blanked(shown.cell(row, column)) != glyph ? 1 : 0;
    }
    visit(glyph, changed);
  }
}

}  // namespace tarvesto::render
