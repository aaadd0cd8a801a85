/*
 * Moves the cursor before each piece, so no piece depends on the last.
 */
#include "ops/division_display.h"

namespace tarvesto {

void draw_division(Console& console, const DivisionPlan& plan) {
  for (const PlacedPiece& piece : plan.pieces) {
    console.set_cursor(piece.at.row, piece.at.column);
    console.write_text(piece.text);
  }
}

}  // namespace tarvesto
