// Addition and subtraction of two polynomials, and the "+" and "-" commands.
//
// The result's degree is the larger operand degree and is not lowered when
// leading terms cancel. Each coefficient is one extended-real addition or
// subtraction: the first operand's coefficient (0 above its degree) combined
// with the second's, which is subtracted for "-".
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "poly/polynomial.h"
#include "poly/table.h"

namespace tarvesto {

/// first + second, with all nine coefficients set (0 above the degree).
[[nodiscard]] Polynomial sum_of(const Polynomial& first, const Polynomial& second);

/// first - second, with all nine coefficients set (0 above the degree).
[[nodiscard]] Polynomial difference_of(const Polynomial& first, const Polynomial& second);

/// The "+" command: two operands, their sum shown and offered for storing.
/// It hands no key back (the result is empty): its only pause, for a result
/// out of range, keeps its key.
std::optional<Key> add_command(Console& console, PolynomialTable& table);

/// The "-" command: the second operand is subtracted from the first; it
/// hands no key back either.
std::optional<Key> subtract_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
