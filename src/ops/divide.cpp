#include "ops/divide.h"

#include <cmath>

#include "console/number_text.h"
#include "poly/coefficient_list.h"
#include "ops/dialogue.h"
#include "ops/division_display.h"

namespace tarvesto {

namespace {

constexpr int store_row_without_fraction = 22;
constexpr int store_row_below_fraction = 25;

/// The dividend in the work slot, with 0 for every power above its degree so
/// that a remainder of higher degree reads zeros there.
void load_dividend(PolynomialTable& table, int dividend_slot) {
  if (dividend_slot == work_slot) {
    clear_slot(table, work_slot);
  } else {
    copy_slot(table, dividend_slot, work_slot);
  }
  Slot& work = table.slot(work_slot);
  for (int power = max_degree; power > work.degree; --power) {
    work.at_power(power) = 0;
  }
}

/// Turns the work slot into the remainder and returns the quotient list.
std::string eliminate(Slot& work, const Slot& divisor, int divisor_degree, bool& in_range) {
  const Real lead = divisor.at_power(divisor_degree);
  std::string quotient_list;
  for (int k = work.degree - divisor_degree; k >= 0; --k) {
    if (!quotient_list.empty()) {
      quotient_list += ',';
    }
    const Real t = work.at_power(k + divisor_degree) / lead;
    in_range = in_range && std::isfinite(t);
    quotient_list += without_leading_blanks(number_to_text(t));
    for (int j = divisor_degree; j >= 0; --j) {
      work.at_power(k + j) = work.at_power(k + j) - t * divisor.at_power(j);
    }
  }
  return quotient_list;
}

StorePrompt store_prompt(const PolynomialTable& table, bool remainder_is_zero) {
  constexpr std::string_view text =
      "Enter the number of the polynomial to replace (none to trash):  ";
  if (!remainder_is_zero) {
    return {text, store_row_below_fraction, "(The fractional portion cannot be stored)", true};
  }
  if (fits_above_row_22(table.slot(work_slot))) {
    return {text, store_row_without_fraction, "", true};
  }
  return {text, store_row_below_fraction, "", true};
}

}  // namespace

int true_degree(const Slot& slot) {
  int power = slot.degree;
  while (power >= 0 && slot.at_power(power) == 0) {
    --power;
  }
  return power;
}

DivisionOutcome divide_in_work_slot(PolynomialTable& table, int dividend_slot,
                                    const Slot& divisor) {
  load_dividend(table, dividend_slot);
  Slot& work = table.slot(work_slot);
  const int divisor_degree = true_degree(divisor);
  DivisionOutcome outcome;
  outcome.quotient_list = eliminate(work, divisor, divisor_degree, outcome.in_range);
  work.degree = divisor_degree - 1;
  outcome.remainder_list = coefficients_to_text(table, work_slot);
  outcome.remainder_is_zero = true_degree(work) < 0;
  outcome.in_range = outcome.in_range && is_in_range(work);
  text_to_coefficients(table, work_slot, outcome.quotient_list);
  outcome.in_range = outcome.in_range && is_in_range(work);
  return outcome;
}

void divide_command(Console& console, PolynomialTable& table) {
  const OperandSlots slots = ask_operand_slots(
      console, "Enter the number of the dividend:  ", "Enter the number of the divisor:  ");
  const Slot divisor = operand_polynomial(table, slots.second);
  if (true_degree(divisor) < 0) {
    show_message_and_wait(console, "Cannot divide by zero");
    return;
  }
  const Slot work_before = table.slot(work_slot);
  const DivisionOutcome outcome = divide_in_work_slot(table, slots.first, divisor);
  if (!outcome.in_range) {
    table.slot(work_slot) = work_before;
    show_message_and_wait(console, "The result is out of range");
    return;
  }
  show_division_result(console, table, slots.second, outcome.quotient_list, outcome.remainder_list,
                       outcome.remainder_is_zero);
  const int slot = ask_store_slot(console, store_prompt(table, outcome.remainder_is_zero));
  if (slot != work_slot) {
    copy_slot(table, work_slot, slot);
  }
}

}  // namespace tarvesto
