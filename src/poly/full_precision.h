// A polynomial written out at full precision, for a user to take away.
//
// Each coefficient is spelt with the fewest digits that read back as the
// same 80-bit value, bit for bit (-0 and subnormals included), in the table
// file's number spelling: "3.5", "-0", "1e+20", "3.6451995318824746025e-4951".
// Two forms: the coefficient list, leading coefficient first and every
// stored coefficient kept ("0,1,-2,0,3.5"), and the polynomial in x as
// other tools read it ("x^3 - 2*x^2 + 3.5"): zero coefficients are left
// out, a coefficient of 1 or -1 is hidden before x, and a polynomial whose
// every coefficient is 0 is written "0".
#pragma once

#include <string>
#include <vector>

#include "console/real.h"
#include "poly/polynomial.h"

namespace tarvesto {

/// The shortest spelling that reads back as the same value.
[[nodiscard]] std::string full_precision_text(Real value);

/// The coefficients from the degree down, separated by commas.
[[nodiscard]] std::string full_coefficient_list(const Polynomial& polynomial);

/// The terms of the polynomial in x, the leading one with only a minus
/// sign and the others with theirs and a blank ("x^3", "- 2*x^2", "+ 3.5");
/// the one term "0" when every coefficient is 0.
[[nodiscard]] std::vector<std::string> full_polynomial_terms(const Polynomial& polynomial);

/// The terms joined by blanks, with "*" between a coefficient and x.
[[nodiscard]] std::string full_polynomial_in_x(const Polynomial& polynomial);

}  // namespace tarvesto
