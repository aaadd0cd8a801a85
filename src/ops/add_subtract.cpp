/*
 * Adds or subtracts polynomials power by power, and runs both operations as commands through one
 * shared dialogue that is handed the arithmetic as a function pointer.
 */
#include "ops/add_subtract.h"

#include <algorithm>

#include "ops/dialogue.h"

namespace tarvesto {

namespace {

/// The first operand with 0 above its degree, in a slot of the larger degree.
Polynomial widened_first(const Polynomial& first, const Polynomial& second) {
  // Degrees 1 and 3 give a result of degree 3, with powers 1 and 0 copied and every higher one set
  // to 0.
  Polynomial result;
  result.degree = std::max(first.degree, second.degree);
  for (int power = max_degree; power >= 0; --power) {
    // Coefficients above the first operand's degree are not read, so whatever they hold cannot
    // reach the result.
    result.at_power(power) = power <= first.degree ? first.at_power(power) : 0;
  }
  return result;
}

void run_command(Console& console, PolynomialTable& table, std::string_view first_prompt,
                 std::string_view second_prompt, std::string_view header,
                 Polynomial (*combine)(const Polynomial&, const Polynomial&)) {
  const std::optional<OperandSlots> slots =
      ask_operand_slots(console, table, first_prompt, second_prompt);
  // Without operand slots the command ends before any arithmetic or offer.
  if (!slots) {
    return;
  }
  const Polynomial result =
      combine(operand_polynomial(table, slots->first), operand_polynomial(table, slots->second));
  offer_result(console, table, result, header);
}

}  // namespace

Polynomial sum_of(const Polynomial& first, const Polynomial& second) {
  Polynomial result = widened_first(first, second);
  // Powers above the second operand's degree keep the first's value: with degrees 3 and 1, only
  // powers 1 and 0 change.
  for (int power = second.degree; power >= 0; --power) {
    result.at_power(power) = second.at_power(power) + result.at_power(power);
  }
  return result;
}

Polynomial difference_of(const Polynomial& first, const Polynomial& second) {
  Polynomial result = widened_first(first, second);
  for (int power = second.degree; power >= 0; --power) {
    // Above the first operand's degree the left side is the filled-in 0, so a second coefficient
    // of 5 gives -5.
    result.at_power(power) = result.at_power(power) - second.at_power(power);
  }
  return result;
}

std::optional<Key> add_command(Console& console, PolynomialTable& table) {
  run_command(console, table, "Enter the number of a polynomial to add:  ",
              "Enter the number of a second polynomial:  ", "The sum is:", sum_of);
  return {};
}

std::optional<Key> subtract_command(Console& console, PolynomialTable& table) {
  run_command(console, table, "Enter the number of a polynomial:  ",
              "Enter the number of a polynomial to subtract from the first:  ",
              "The difference is:", difference_of);
  return {};
}

}  // namespace tarvesto
