// A polynomial's value at a point together with a running bound on the
// rounding error of computing it, for the plot's root finding, where the
// evaluation runs many times and must be cheap.
//
// Horner's rule in extended reals with its running error bound: the bound
// is built from the sizes of the partial values alone, and the true value
// lies within `error_bound` of `value` to first order in the unit roundoff,
// which the bound pays for with a small factor of its own (enough for the
// plot's degrees), with room for underflow. It is never 0, even where every
// step was exact. A value that overflows is infinite and so is its bound.
// horner_with_exponent_apart gives the same value and bound with no
// overflow or underflow on the way, for roots far from 1.
//
// Where the bound must hold with no first-order proviso and be 0 where the
// arithmetic was exact, as for a value shown to the user, use the certain
// bound of ops/certain_bound_evaluation.h, found from each step's exact
// rounding errors with more arithmetic per step.
#pragma once

#include "console/real.h"
#include "poly/polynomial.h"

namespace tarvesto {

struct BoundedValue {
  Real value = 0;
  /// The computed value is within this of the exact one.
  Real error_bound = 0;
};

/// The polynomial's value at x by Horner's rule, from its degree down, and
/// the bound on that value's rounding error.
[[nodiscard]] BoundedValue horner_with_running_bound(const Polynomial& polynomial, Real x);

/// The value's sign, or 0 when the value lies within its bound of 0: where
/// rounding cannot tell the sign, the polynomial counts as zero.
[[nodiscard]] int sign_beyond_rounding(const BoundedValue& value);

/// A value and its bound, both to be multiplied by 2^exponent.
struct ScaledValue {
  BoundedValue scaled;
  long exponent = 0;
};

/// Horner's rule as horner_with_running_bound, with the exponent kept
/// apart from the digits at every step, so that no step overflows or
/// underflows however far apart the coefficients and x lie: each step
/// rounds as the plain one does, and the same bound holds.
[[nodiscard]] ScaledValue horner_with_exponent_apart(const Polynomial& polynomial, Real x);

/// The base-2 logarithm of the value's size (minus infinity for 0).
[[nodiscard]] Real log2_size(const ScaledValue& value);

}  // namespace tarvesto
