#include "poly/running_bound_evaluation.h"

#include <algorithm>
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

BoundedValue horner_with_running_bound(const Polynomial& polynomial, Real x) {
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

namespace {

/// A number as its digits in [0.5, 1) (or 0) and its exponent.
struct Split {
  Real digits = 0;
  long exponent = 0;
};

Split split(Real value) {
  int exponent = 0;
  const Real digits = std::frexp(value, &exponent);
  return {digits, exponent};
}

/// The digits of a number of the given exponent, written at a larger one.
Real at_exponent(Real digits, long exponent, long target) {
  const long shift =
      std::max(exponent - target, static_cast<long>(std::numeric_limits<int>::min() / 2));
  return std::scalbn(digits, static_cast<int>(shift));
}

}  // namespace

ScaledValue horner_with_exponent_apart(const Polynomial& polynomial, Real x) {
  const Split point = split(x);
  const Split leading = split(polynomial.at_power(polynomial.degree));
  Real value = leading.digits;
  long exponent = leading.exponent;
  Real running = std::fabs(value) / 2;
  for (int power = polynomial.degree - 1; power >= 0; --power) {
    const Split coefficient = split(polynomial.at_power(power));
    const long product_exponent = exponent + point.exponent;
    const bool product_zero = value == 0 || point.digits == 0;
    long common = product_zero ? coefficient.exponent : product_exponent;
    if (coefficient.digits != 0) {
      common = std::max(common, coefficient.exponent);
    }
    value = at_exponent(value * point.digits, product_exponent, common) +
            at_exponent(coefficient.digits, coefficient.exponent, common);
    running =
        at_exponent(running * std::fabs(point.digits), product_exponent, common) + std::fabs(value);
    const Split renormalised = split(value);
    value = renormalised.digits;
    exponent = common + renormalised.exponent;
    running = std::scalbn(running, static_cast<int>(-renormalised.exponent));
  }
  const Real rounding = unit_roundoff * (2 * running - std::fabs(value));
  // What a shift to a common exponent dropped lies below the subnormals
  // of digits of size 1/2 at least: far below one rounding.
  const Real dropped = 2 * (polynomial.degree + 1) * std::numeric_limits<Real>::denorm_min();
  return {{value, bound_safety * std::fabs(rounding) + dropped}, exponent};
}

Real log2_size(const ScaledValue& value) {
  return std::log2(std::fabs(value.scaled.value)) + static_cast<Real>(value.exponent);
}

int sign_beyond_rounding(const BoundedValue& value) {
  if (std::fabs(value.value) <= value.error_bound) {
    return 0;
  }
  return value.value > 0 ? 1 : -1;
}

}  // namespace tarvesto
