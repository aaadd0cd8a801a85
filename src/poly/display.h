// A polynomial written as conventional text, such as "x^3 - 2x^2 + 3.5".
//
// Terms are joined by " + " and " - ", the leading term carries only a minus
// sign, unit coefficients are hidden before x, zero coefficients are
// skipped, and a coefficient shows at most five characters after its point
// (cut, not rounded; in exponent form only the mantissa is cut). A term
// (its sign, coefficient, "x", "^" and exponent) is one piece and the blank
// before it another, each its own write, so the console's fit rule never
// ends a row inside a term; the blank between terms may end one. What is
// written is a polynomial value; where it comes from is the caller's affair.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "poly/polynomial.h"
#include "poly/table.h"

namespace tarvesto {

/// The pieces of a polynomial's text, one write each: the name part (the
/// letter and "(x) = ", for a slot) and then each written term as its own
/// group: the blank before it (all but the leading term) and the term.
struct PolynomialText {
  /// The letter and "(x) = ", or nothing.
  std::vector<std::string> name;
  /// One group of pieces per written term, the leading one first.
  std::vector<std::vector<std::string>> terms;
};

/// Writes the polynomial's terms at the cursor; an empty polynomial writes
/// nothing at all. The line is not ended and the cursor is left directly
/// after the last character.
void write_polynomial(Console& console, const Polynomial& polynomial);

/// Writes a slot's polynomial with "f(x) = " in front, like write_polynomial;
/// an empty slot writes nothing, not even its name.
void write_polynomial(Console& console, const Slot& slot);

/// Writes the slot like write_polynomial when all of it stays on the
/// cursor's row. Otherwise it writes the name and the longest run of leading
/// whole terms that leaves room for " ..." by column 80, and then " ...";
/// nothing lands on the rows below.
void write_polynomial_within_row(Console& console, const Slot& slot);

/// The pieces of the polynomial's terms; no name part.
[[nodiscard]] PolynomialText polynomial_text(const Polynomial& polynomial);

/// The pieces of the slot's polynomial with its name part.
[[nodiscard]] PolynomialText polynomial_text(const Slot& slot);

/// The pieces that write_polynomial writes, in order, one write each.
[[nodiscard]] std::vector<std::string> polynomial_pieces(const Polynomial& polynomial);

/// The pieces that write_polynomial writes for a slot, its name first.
[[nodiscard]] std::vector<std::string> polynomial_pieces(const Slot& slot);

}  // namespace tarvesto
