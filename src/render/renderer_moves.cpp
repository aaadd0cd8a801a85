/*
 * Builds candidate cursor moves and keeps the cheaper at each step. move joins vertical and
 * along_row, which both take the start position as certain and not waiting to wrap. It therefore
 * calls them only after checking the cursor or after a step that settles it.
 */
#include "render/renderer_moves.h"

namespace tarvesto::render {

Path vertical(const TerminalCapabilities& terminal, int from_row, int to_row) {
  if (from_row == to_row) {
    return {};
  }
  const Path relative = Path().then(to_row > from_row ? terminal.down(to_row - from_row)
                                                      : terminal.up(from_row - to_row));
  return cheaper(relative, Path().then(terminal.row_address(to_row)));
}

Path along_row(const TerminalCapabilities& terminal, int row, int from_column, int to_column) {
  if (from_column == to_column) {
    return {};
  }
  Path best = cheaper(Path().then(terminal.column_address(to_column)),
                      Path().then(terminal.cursor_address(row, to_column)));
  if (to_column > from_column) {
    return cheaper(best, Path().then(terminal.right(to_column - from_column)));
  }
  best = cheaper(best, Path().then(terminal.left(from_column - to_column)));
  // Going from column 40 to 3 can be a carriage return and then 2 to the right.
  Path by_return = Path().then(terminal.carriage_return());
  if (to_column > 1) {
    by_return.then(terminal.right(to_column - 1));
  }
  return cheaper(best, by_return);
}

Path move(const TerminalCapabilities& terminal, const Cursor& from, int row, int column) {
  if (from.known && !from.pending && from.row == row && from.column == column) {
    return {};
  }
  Path best = Path().then(terminal.cursor_address(row, column));
  if (!from.known) {
    return best;
  }
  // Relative moves are sure only when no wrap is pending. Otherwise the absolute column goes
  // first, ending the wait before the row changes.
  if (!from.pending) {
    best = cheaper(
        best,
        vertical(terminal, from.row, row).then(along_row(terminal, row, from.column, column)));
  } else {
    best = cheaper(
        best, Path().then(terminal.column_address(column)).then(vertical(terminal, from.row, row)));
  }
  // A carriage return also ends a wait, so this way serves both cases and continues from column 1.
  Path by_return = Path().then(terminal.carriage_return()).then(vertical(terminal, from.row, row));
  if (column > 1) {
    by_return.then(along_row(terminal, row, 1, column));
  }
  return cheaper(best, by_return);
}

}  // namespace tarvesto::render
