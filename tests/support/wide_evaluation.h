// A polynomial's value worked out in 113-bit binary128, apart from the
// program's own evaluation, for judging what the program computed in
// extended reals; and a rounding bound of extended-real evaluation worked
// out the textbook way (Higham's gamma over the absolute polynomial).
#pragma once

#include "console/real.h"
#include "poly/polynomial.h"

namespace tarvesto::testing {

using Wide = __float128;

/// The value at x in binary128 arithmetic, from the stored degree down.
[[nodiscard]] Wide wide_value(const Polynomial& polynomial, Wide x);

/// How far an extended-real Horner evaluation at x can be off: gamma(2n)
/// times the absolute polynomial at |x|, doubled for the rounding of x
/// itself, plus room for underflow.
[[nodiscard]] Wide extended_rounding_bound(const Polynomial& polynomial, Wide x);

[[nodiscard]] inline Wide wide_abs(Wide value) { return value < 0 ? -value : value; }

/// -1, 0 or 1.
[[nodiscard]] inline int wide_sign(Wide value) { return (value > 0) - (value < 0); }

}  // namespace tarvesto::testing
