// The cheapest cursor moves an entry offers between two cells, without
// writing anything: the planner's way from one change to the next.
//
// From a cursor that waits to wrap only absolute moves and a carriage
// return are sure; from an unknown one only absolute moves.
#pragma once

#include "render/renderer_path.h"
#include "terminfo/terminal_capabilities.h"

namespace tarvesto::render {

/// From one row to another in the cursor's column (cud, cuu, vpa, LF).
Path vertical(const TerminalCapabilities& terminal, int from_row, int to_row);

/// Along a row from a known column (cuf, cub, hpa, cup, CR).
Path along_row(const TerminalCapabilities& terminal, int row, int from_column, int to_column);

/// From wherever the cursor is to a cell.
Path move(const TerminalCapabilities& terminal, const Cursor& from, int row, int column);

}  // namespace tarvesto::render
