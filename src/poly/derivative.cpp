/*
 * Differentiates term by term, each coefficient moving down one power; a constant keeps degree 0,
 * since the loop does not run.
 */
#include "poly/derivative.h"

#include <algorithm>

namespace tarvesto {

Polynomial derivative_of(const Polynomial& polynomial) {
  Polynomial derivative;
  derivative.degree = std::max(polynomial.degree - 1, 0);
  for (int power = 1; power <= polynomial.degree; ++power) {
    derivative.at_power(power - 1) = static_cast<Real>(power) * polynomial.at_power(power);
  }
  return derivative;
}

}  // namespace tarvesto
