// The line editor in which the coefficients of a polynomial are typed.
//
// The entry line starts at the cursor and is redrawn from there after every
// key, so the screen always shows the line followed by blanks; a refused key
// changes nothing at all. A long line wraps onto the following rows but never
// runs past column 80 of row 24: it never reaches row 25 and never scrolls
// the screen. The cursor is visible while the user types and hidden once
// Enter has stored the line or Esc has dropped it. A refused paste says why
// on the row below the line until the next key.
#pragma once

#include <optional>

#include "console/console.h"
#include "poly/polynomial.h"

namespace tarvesto {

/// Lets the user type a coefficient list at the cursor and returns, on Enter,
/// the polynomial it stands for (the zero polynomial for an empty line);
/// nothing when Esc ended the entry, whatever was typed.
[[nodiscard]] std::optional<Polynomial> enter_coefficients(Console& console);

}  // namespace tarvesto
