/*
 * Compares coefficients with exact 0 to detect emptiness and to skip leading zeros.
 */
#include "poly/polynomial.h"

#include <algorithm>

namespace tarvesto {

bool is_empty(const Polynomial& polynomial) {
  return polynomial.degree == 0 && polynomial.at_power(0) == 0;
}

int true_degree(const Polynomial& polynomial) {
  int power = polynomial.degree;
  // The range test comes first: at_power(-1) would ask for index 9 and throw.
  while (power >= 0 && polynomial.at_power(power) == 0) {
    --power;
  }
  return power;
}

Polynomial at_true_degree(Polynomial polynomial) {
  polynomial.degree = std::max(true_degree(polynomial), 0);
  return polynomial;
}

}  // namespace tarvesto
