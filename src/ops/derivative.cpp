/*
 * Differentiates a polynomial power by power and runs the one-operand dialogue that shows the
 * derivative and offers to store it.
 */
#include "ops/derivative.h"

#include <algorithm>

#include "ops/dialogue.h"

namespace tarvesto {

Polynomial derivative_of(const Polynomial& polynomial) {
  Polynomial derivative;
  derivative.degree = std::max(polynomial.degree - 1, 0);
  for (int power = polynomial.degree; power >= 1; --power) {
    // 5x^3 puts 15 at power 2; a constant skips the loop and leaves the zero polynomial of degree
    // 0.
    derivative.at_power(power - 1) = static_cast<Real>(power) * polynomial.at_power(power);
  }
  return derivative;
}

std::optional<Key> derivative_command(Console& console, PolynomialTable& table) {
  const std::optional<int> slot =
      ask_operand_slot(console, table, "Enter the number of the polynomial to differentiate:  ");
  if (slot) {
    offer_result(console, table, derivative_of(operand_polynomial(table, *slot)),
                 "The derivative is:");
  }
  return {};
}

}  // namespace tarvesto
