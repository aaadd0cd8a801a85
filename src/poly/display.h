// A polynomial written as conventional text, such as "x^3 - 2x^2 + 3.5".
//
// Terms are joined by " + " and " - ", the leading term carries only a minus
// sign, unit coefficients are hidden before x, zero coefficients are
// skipped, and a coefficient shows at most five characters after its point
// (cut, not rounded; in exponent form only the mantissa is cut). Each piece
// is its own write, so the console's fit rule applies to each.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "poly/table.h"

namespace tarvesto {

/// Writes the slot's terms at the cursor, with "f(x) = " in front when
/// with_name is set; an empty slot writes nothing at all. The line is not
/// ended and the cursor is left directly after the last character.
void write_polynomial(Console& console, const PolynomialTable& table, int slot, bool with_name);

/// The pieces that write_polynomial writes, in order, one write each.
std::vector<std::string> polynomial_pieces(const Slot& slot, bool with_name);

}  // namespace tarvesto
