// The fewest bytes an update from one grid to another can send, counted
// cheaply: what a shift of rows leaves is planned only where that bound,
// with the shift, still comes under the best update found.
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

}  // namespace tarvesto::render
