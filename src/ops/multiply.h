// Multiplication of two polynomials, and the "*" command.
//
// The product's degree is the sum of the operand degrees as stored (leading
// zeros count) while that sum is 8 or less. Above 8 the true degrees (the
// highest powers with a non-zero coefficient) are used instead, for the
// product as for the test, and a true sum above 8 is refused before anything
// changes. The
// coefficient of x^k is the sum of the products for i + j = k, added in the
// order of increasing i, each step rounded in the extended real.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "poly/polynomial.h"
#include "poly/table.h"

namespace tarvesto {

/// first times second; the degrees must add up to 8 or less.
[[nodiscard]] Polynomial product_of(const Polynomial& first, const Polynomial& second);

/// The "*" command. A product of degree above 8 is refused with a message,
/// and the key that closes its pause is handed back to the command loop
/// (nothing when there was no refusal).
std::optional<Key> multiply_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
