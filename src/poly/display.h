// A polynomial written as conventional text, such as "x^3 - 2x^2 + 3.5".
//
// Terms are joined by " + " and " - ", the leading term carries only a minus
// sign, unit coefficients are hidden before x, zero coefficients are
// skipped, and a coefficient shows at most five characters after its point
// (cut, not rounded; in exponent form only the mantissa is cut). Each piece
// is its own write, so the console's fit rule applies to each. What is
// written is a polynomial value; where it comes from is the caller's affair.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "poly/table.h"

namespace tarvesto {

/// The pieces of a polynomial's text, one write each: the name part (the
/// letter and "(x) = ", when asked for) and then each written term as its
/// own group (separator, coefficient text, "x", "^" and the exponent).
struct PolynomialText {
  std::vector<std::string> name;
  std::vector<std::vector<std::string>> terms;
};

/// Writes the polynomial's terms at the cursor, with "f(x) = " in front
/// when with_name is set; an empty polynomial writes nothing at all. The
/// line is not ended and the cursor is left directly after the last
/// character.
void write_polynomial(Console& console, const Slot& polynomial, bool with_name);

/// Writes the polynomial with its name like write_polynomial when all of it
/// stays on the cursor's row. Otherwise it writes the name and the longest
/// run of leading whole terms that leaves room for " ..." by column 80, and
/// then " ..."; nothing lands on the rows below.
void write_polynomial_within_row(Console& console, const Slot& polynomial);

/// The pieces that write_polynomial writes, grouped by name and term.
[[nodiscard]] PolynomialText polynomial_text(const Slot& polynomial, bool with_name);

/// The pieces that write_polynomial writes, in order, one write each.
[[nodiscard]] std::vector<std::string> polynomial_pieces(const Slot& polynomial, bool with_name);

}  // namespace tarvesto
