/*
 * Divides polynomials by clearing the dividend's leading coefficients from the top power down.
 * eliminate fills the quotient and leaves the remainder in the low powers of a working copy;
 * divide gathers both with their zero and range flags. The command refuses a zero divisor before
 * it calls divide, then plans, draws and offers the quotient.
 */
#include "ops/divide.h"

#include <algorithm>
#include <cmath>

#include "console/number_text.h"
#include "ops/dialogue.h"
#include "ops/division_display.h"
#include "ops/division_plan.h"

namespace tarvesto {

namespace {

/// The dividend with 0 for every power above its degree, so that a
/// remainder of higher degree reads zeros there.
Polynomial widened_dividend(const Polynomial& dividend) {
  Polynomial work;
  work.degree = dividend.degree;
  for (int power = dividend.degree; power >= 0; --power) {
    work.at_power(power) = dividend.at_power(power);
  }
  return work;
}

/// Turns work into the remainder and fills in the quotient.
void eliminate(Polynomial& work, const Polynomial& divisor, int divisor_degree,
               DivisionOutcome& outcome) {
  const Real lead = divisor.at_power(divisor_degree);
  const int quotient_degree = work.degree - divisor_degree;
  outcome.quotient.degree = std::max(quotient_degree, 0);
  // A dividend of lower degree than the divisor skips the loop, so it stays whole as the remainder
  // and the quotient is zero.
  for (int k = quotient_degree; k >= 0; --k) {
    const Real t = work.at_power(k + divisor_degree) / lead;
    const Real shown = round_to_shown_digits(t);
    // Tested after rounding, since a finite t near the top of the range can round past it.
    outcome.in_range = outcome.in_range && std::isfinite(shown);
    outcome.quotient.at_power(k) = shown;
    // For x^2 - 1 by x - 1, t = 1 at k = 1 leaves x - 1, and t = 1 at k = 0 leaves 0.
    for (int j = divisor_degree; j >= 0; --j) {
      work.at_power(k + j) = work.at_power(k + j) - t * divisor.at_power(j);
    }
  }
}

StorePrompt store_prompt(const DivisionPlan& plan) {
  return {"Enter the number of the polynomial to replace (none to trash):  ", plan.store_row,
          plan.with_notice ? "(The fractional portion cannot be stored)" : "", true};
}

}  // namespace

DivisionOutcome divide(const Polynomial& dividend, const Polynomial& divisor) {
  Polynomial work = widened_dividend(dividend);
  const int divisor_degree = true_degree(divisor);
  DivisionOutcome outcome;
  eliminate(work, divisor, divisor_degree, outcome);
  outcome.remainder.degree = std::max(divisor_degree - 1, 0);
  // Powers from the divisor's degree up are not copied, so a rounding residue there cannot count
  // as remainder.
  for (int power = divisor_degree - 1; power >= 0; --power) {
    outcome.remainder.at_power(power) = work.at_power(power);
  }
  outcome.remainder_is_zero = true_degree(outcome.remainder) < 0;
  outcome.in_range = outcome.in_range && is_in_range(outcome.remainder);
  return outcome;
}

std::optional<Key> divide_command(Console& console, PolynomialTable& table) {
  const std::optional<OperandSlots> slots = ask_operand_slots(
      console, table, "Enter the number of the dividend:  ", "Enter the number of the divisor:  ");
  if (!slots) {
    return {};
  }
  const Polynomial divisor = operand_polynomial(table, slots->second);
  // The work slot as divisor also ends here, because it reads as the zero polynomial.
  if (true_degree(divisor) < 0) {
    show_message_and_wait(console, "Cannot divide by zero");
    return {};
  }
  const DivisionOutcome outcome = divide(operand_polynomial(table, slots->first), divisor);
  if (!outcome.in_range) {
    show_message_and_wait(console, "The result is out of range");
    return {};
  }
  // The plan takes the whole slot because its in-line layout writes the divisor by its letter
  // where it has one.
  const DivisionPlan plan = plan_division(outcome, table.slot(slots->second));
  draw_division(console, plan);
  const int slot = ask_store_slot(console, table, store_prompt(plan));
  if (slot != work_slot) {
    copy_slot(table, outcome.quotient, slot);
  }
  return {};
}

}  // namespace tarvesto
