// Rows that moved: where the next grid shows rows of the shown one a few
// rows up or down, shifting them first may beat rewriting them.
//
// A shift is tried, for each distance and direction, over the rows that
// match better shifted than in place (by their non-blank cells), when at
// least eight cells gain: with a scrolling region (csr, then indn, rin, ind
// or ri, then the region given back, which homes the cursor), and by
// deleting and inserting lines (dl, il: the rows below the region put
// back; the cursor's column is unknown after). The planner then works from
// the grid the shift leaves.
#pragma once

#include <string>
#include <vector>

#include "render/grid.h"
#include "render/renderer_path.h"
#include "render/terminal_size.h"

namespace tarvesto::render {

/// The bytes of a shift and what the terminal shows after them.
struct Shifted {
  std::string bytes;
  Grid before;
  Cursor cursor;
};

/// Only shifts of fewer bytes than limit: a shift costing as much as the
/// whole update without it never pays.
std::vector<Shifted> shifts_worth_trying(const Grid& before, const Grid& after,
                                         const TerminalCapabilities& terminal, TerminalSize size,
                                         std::size_t limit);

}  // namespace tarvesto::render
