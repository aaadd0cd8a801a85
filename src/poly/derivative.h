// The derivative of a polynomial, as a value.
//
// The derivative of a polynomial of degree n has degree n - 1 (0 for a
// constant), kept as that even where leading coefficients are 0, as every
// result's degree is. The coefficient of x^(p-1) is p times that of x^p, one
// rounded extended-real multiplication.
#pragma once

#include "poly/polynomial.h"

namespace tarvesto {

/// d/dx of the polynomial, with all nine coefficients set (0 above the
/// degree).
[[nodiscard]] Polynomial derivative_of(const Polynomial& polynomial);

}  // namespace tarvesto
