/*
 * Asks for one operand, differentiates it and hands the result on to be shown and stored; Esc at
 * the question computes nothing.
 */
#include "ops/derivative_command.h"

#include "ops/dialogue.h"

namespace tarvesto {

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
