// Where every piece of a division's result goes, worked out before anything
// is drawn: a pure function of the quotient, the remainder and the divisor.
//
// The header "The quotient is:" stands on row 19. A zero remainder leaves
// the quotient alone, flowing from row 20. Otherwise the remainder is a
// fraction over the divisor: numerator, a line of code page 437 character
// 196 and denominator, the narrower of the two centred on the wider (a half
// column going to the even neighbour), the line reaching one column to the
// left of both and one past the wider. The first of three layouts that fits:
//   beside:  the quotient, " + " and the line on row 21, the numerator on
//            row 20 and the denominator on row 22, all within column 79;
//   below:   the quotient alone on row 20, "+ " and the line on row 22 with
//            the numerator on row 21 and the denominator on row 23;
//   in line: from row 20, "quotient + (remainder) / g(x)", the divisor named
//            by its letter (written out when it has none), flowing by the
//            layout rule; the divisor's row of the slot list shows it.
// Every piece is placed by the one layout rule (console/layout.h), and the
// store prompt's row follows from the rows used (ops/result_rows.h).
#pragma once

#include <string>
#include <vector>

#include "console/layout.h"
#include "ops/divide.h"
#include "poly/table.h"

namespace tarvesto {

enum class DivisionLayout {
  /// No remainder: the quotient alone.
  exact,
  /// The fraction beside the quotient, its line on row 21.
  beside,
  /// The quotient on row 20, the fraction below it, its line on row 22.
  below,
  /// Everything on flowing rows, the fraction written as "(r) / g(x)".
  in_line,
};

/// One piece of text and the cell of its first character.
struct PlacedPiece {
  /// Where its first character lands.
  Position at;
  /// The text, written as one piece.
  std::string text;

  bool operator==(const PlacedPiece&) const = default;
};

/// A division's result as it will be drawn.
struct DivisionPlan {
  /// Which of the layouts was chosen.
  DivisionLayout layout = DivisionLayout::exact;
  /// Every piece in drawing order, the header first; no two overlap.
  std::vector<PlacedPiece> pieces;
  /// The last row that any piece of the result reaches.
  int last_row = 0;
  /// Whether the store prompt needs the notice that the fraction cannot be
  /// stored.
  bool with_notice = false;
  /// The row of the store prompt.
  int store_row = 0;
};

/// Plans the result of dividing by the divisor held in the slot.
[[nodiscard]] DivisionPlan plan_division(const DivisionOutcome& outcome, const Slot& divisor);

}  // namespace tarvesto
