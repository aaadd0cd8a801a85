/*
 * Evaluates by Horner's scheme in binary128, and runs the same recurrence over absolute values to
 * scale a rounding bound.
 */
#include "support/wide_evaluation.h"

#include <limits>

namespace tarvesto::testing {

Wide wide_value(const Polynomial& polynomial, Wide x) {
  // For 2x^2 + 3x + 4 at x = 2 it goes 2, 7, 18.
  Wide value = 0;
  for (int power = polynomial.degree; power >= 0; --power) {
    value = value * x + static_cast<Wide>(polynomial.at_power(power));
  }
  return value;
}

Wide extended_rounding_bound(const Polynomial& polynomial, Wide x) {
  const Wide size = wide_abs(x);
  Wide absolute = 0;
  for (int power = polynomial.degree; power >= 0; --power) {
    absolute = absolute * size + wide_abs(static_cast<Wide>(polynomial.at_power(power)));
  }
  const Wide unit = static_cast<Wide>(std::numeric_limits<Real>::epsilon()) / 2;
  const int steps = 2 * polynomial.degree + 2;
  // Degree 3 gives 8 steps, so gamma is 8u / (1 - 8u).
  const Wide gamma = steps * unit / (1 - steps * unit);
  const Wide underflow =
      static_cast<Wide>(std::numeric_limits<Real>::denorm_min()) * (4 * polynomial.degree + 4);
  return 2 * gamma * absolute + underflow;
}

}  // namespace tarvesto::testing
