// What it must cost at least to bring a terminal from one frame to the next,
// and what a full repaint costs, in bytes.
//
// The lower bound writes every changed cell (its glyph in UTF-8) and moves
// the cursor only where it must: before a changed cell that the cursor does
// not already stand on, by the cheapest of an absolute move (ESC [ r ; c H),
// a move to a row (ESC [ r d) or a column (ESC [ c G), and relative moves
// (line feeds or ESC [ n B down, ESC [ n A up, a carriage return,
// backspaces or ESC [ n D left, ESC [ n C right, or rewriting the cells in
// between); a changed stretch that blanks a row to its end costs an erase to
// the end of the line (ESC [ K) instead of its blanks. At the end the cursor
// goes where the new frame shows it, and a change of its visibility costs
// the shortest such sequence (ESC [ ? 25 l or h). These are the means that a
// terminal library has on xterm; none can do the update in fewer bytes with
// them.
//
// A full repaint writes all 2,000 cells, each row after an absolute move.
#pragma once

#include <cstddef>

#include "console/screen.h"

namespace tarvesto::bench {

/// The fewest bytes that turn the terminal from showing before into
/// showing after.
std::size_t lower_bound_bytes(const Screen& before, const Screen& after);

/// The bytes of repainting every cell of the frame.
std::size_t full_repaint_bytes(const Screen& frame);

}  // namespace tarvesto::bench
