// The derivative of a polynomial, and the "d" command.
//
// The derivative of a polynomial of degree n has degree n - 1 (0 for a
// constant), kept as that even where leading coefficients are 0, as every
// result's degree is. The coefficient of x^(p-1) is p times that of x^p, one
// rounded extended-real multiplication.
#pragma once

#include <optional>

#include "console/console.h"
#include "poly/polynomial.h"
#include "poly/table.h"

namespace tarvesto {

/// d/dx of the polynomial, with all nine coefficients set (0 above the
/// degree).
[[nodiscard]] Polynomial derivative_of(const Polynomial& polynomial);

/// The "d" command: one operand, its derivative shown and offered for
/// storing as a sum is. It hands no key back.
std::optional<Key> derivative_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
