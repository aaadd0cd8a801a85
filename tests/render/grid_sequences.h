// Seeded sequences of grids for checking the renderer in libvterm, and the
// check itself.
//
// The grids look like the program's frames where the renderer has choices
// to make: rows of text of any length (some to the last column), runs of
// one glyph, the line cell, blank rows. Each grid after the first moves a
// band of rows one to three rows up or down, new rows coming in where the
// band opened, and changes a few cells and the cursor: the shifts that a
// slot list going up or down makes, and the cells around them; or types
// one glyph on a line that wraps, as the editor's does. A seed always
// makes the same grids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/grid.h"
#include "render/terminal_size.h"
#include "renderer_checks.h"

namespace tarvesto::verification {

/// count grids of that size made from the seed, each from the one before.
std::vector<Grid> seeded_grids(std::uint32_t seed, int rows, int columns, int count);

/// The grids rendered one after the other with one Renderer, as the
/// program renders them, onto an emulator of the terminal's size: the
/// first that the emulator does not show exactly (the rows below the grid
/// blank, the cursor where the update says), described with its bytes;
/// empty when every one shows. Where the entry cannot write the last cell
/// of the terminal's last row without scrolling (last_cell_reached false),
/// that cell must stay blank.
std::string first_wrong_grid(const std::vector<Grid>& grids, const fuzz::RenderTarget& target,
                             TerminalSize size, bool last_cell_reached = true);

}  // namespace tarvesto::verification
