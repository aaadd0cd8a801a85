// The update of a key typed where the cursor stands: the cells that change
// are one stretch of one row starting at the cursor, each to a glyph other
// than a blank. Writing them in turn sends each glyph once and nothing
// else, which is the fewest bytes any update can send (update_bound.h), so
// it is the planner's own update, found without planning.
#pragma once

#include <optional>

#include "render/grid.h"
#include "render/renderer_plan.h"
#include "render/terminal_size.h"
#include "terminfo/terminal_capabilities.h"

namespace tarvesto::render {

/// The glyphs written in turn from the cursor, and where that leaves it;
/// nothing where the update is not of that kind, or where a repeat could
/// cost as little (the planner might take it), or where the last column
/// or the alternate set or the cursor's visibility would come into it.
std::optional<Plan> typed_run(const Grid& shown, const Grid& next, const Cursor& start,
                              const TerminalCapabilities& terminal, TerminalSize size);

}  // namespace tarvesto::render
