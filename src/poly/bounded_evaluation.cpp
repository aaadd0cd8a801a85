#include "poly/bounded_evaluation.h"

#include <cmath>
#include <limits>

namespace tarvesto {

namespace {

/// Half the distance from 1 to the next extended real.
constexpr Real unit_roundoff = std::numeric_limits<Real>::epsilon() / 2;

/// The running bound is first order in the unit roundoff and is itself
/// computed with rounding; twice the bound covers both for degrees up to 8.
constexpr Real bound_safety = 2;

}  // namespace

BoundedValue horner_with_rounding_bound(const Polynomial& polynomial, Real x) {
  Real value = polynomial.at_power(polynomial.degree);
  Real running = std::fabs(value) / 2;
  const Real size = std::fabs(x);
  for (int power = polynomial.degree - 1; power >= 0; --power) {
    value = value * x + polynomial.at_power(power);
    running = running * size + std::fabs(value);
  }
  const Real rounding = unit_roundoff * (2 * running - std::fabs(value));
  // Each step may also lose what underflows below the smallest subnormal.
  const Real underflow = 2 * (polynomial.degree + 1) * std::numeric_limits<Real>::denorm_min();
  const Real bound = bound_safety * std::fabs(rounding) + underflow;
  if (!std::isfinite(value)) {
    return {value, std::numeric_limits<Real>::infinity()};
  }
  return {value, bound};
}

int sign_beyond_rounding(const BoundedValue& value) {
  if (std::fabs(value.value) <= value.error_bound) {
    return 0;
  }
  return value.value > 0 ? 1 : -1;
}

}  // namespace tarvesto
