// The result of a division on rows 19 to 23: the header, the quotient, and a
// remainder that is not zero as a fraction over the divisor.
//
// The fraction is a numerator, a line of code page 437 character 196 and a
// denominator, the narrower of the two centred on the wider (a half column
// going to the even neighbour); the line reaches one column to the left of
// both and one past the wider. Nothing is ever written outside rows 19 to 23,
// and rows 24 and 25 are left to the store dialogue. Three layouts, the
// first that fits:
//   beside:  the quotient, " + " and the line on row 21, the numerator on
//            row 20 and the denominator on row 22, all within column 79;
//   below:   the quotient alone on row 20, "+ " and the line on row 22 with
//            the numerator on row 21 and the denominator on row 23;
//   in line: from row 20, "quotient + (remainder) / g(x)", the divisor named
//            by its letter, wrapping as the console wraps; the divisor's row
//            of the slot list above shows what it is.
// Quotient, remainder and divisor are values: nothing here reads or writes
// the table.
#pragma once

#include "console/console.h"
#include "ops/divide.h"
#include "poly/table.h"

namespace tarvesto {

/// Writes the header on row 19 and the quotient from row 20, or, when the
/// remainder is not zero, the quotient with the remainder over the divisor.
void show_division_result(Console& console, const DivisionOutcome& outcome, const Slot& divisor);

/// Whether the polynomial written from row 20, column 1 leaves row 22 blank,
/// so that a store prompt there covers none of it.
[[nodiscard]] bool fits_above_row_22(const Polynomial& polynomial);

}  // namespace tarvesto
