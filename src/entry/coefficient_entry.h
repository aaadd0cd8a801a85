// The line editor in which the coefficients of a polynomial are typed.
//
// The entry line starts at the cursor and is redrawn from there after every
// key, so the screen always shows the line followed by blanks; a refused key
// changes nothing at all. A long line wraps onto the following rows but never
// runs past column 80 of row 24: it never reaches row 25 and never scrolls
// the screen. The cursor is visible while the user types and hidden once
// Enter has stored the line.
#pragma once

#include "console/console.h"
#include "console/real.h"
#include "poly/table.h"

namespace tarvesto {

/// Lets the user type a coefficient list at the cursor and, on Enter, stores
/// it into the slot that the number selects (rounded, halves to even).
void enter_coefficients(Console& console, PolynomialTable& table, Real slot);

}  // namespace tarvesto
