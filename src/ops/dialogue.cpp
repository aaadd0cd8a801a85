/*
 * Carries a command from its operand questions to a stored result. Answers become slot numbers
 * through one range test, operands leave the table as values, and offer_result tests a result
 * before showing it and asking where to keep it. The work slot also stands for nothing: a zero
 * operand on the way in, a discarded result on the way out.
 */
#include "ops/dialogue.h"

#include <cmath>

#include "console/layout.h"
#include "ops/result_rows.h"
#include "poly/display.h"
#include "poly/slot_answer.h"

namespace tarvesto {

namespace {

constexpr int first_operand_row = 16;
constexpr int message_row = header_row;

/// Range tests are made on the value read, before it is rounded, so 10.4
/// is out of range although it would round to 10.
bool names_a_slot(Real answer) { return answer >= 0 && answer <= last_slot; }

}  // namespace

// The range test comes before the rounding, so only values from 0 to 10 are converted: 2.5 gives
// 2, while -0.2 gives the work slot, as does a NaN, which fails both comparisons.
int operand_slot(Real answer) { return names_a_slot(answer) ? round_half_even(answer) : work_slot; }

std::optional<OperandSlots> ask_operand_slots(Console& console, const PolynomialTable& table,
                                              std::string_view first_prompt,
                                              std::string_view second_prompt) {
  console.set_cursor(first_operand_row, 1);
  const std::optional<Real> first = read_slot_answer(console, table, first_prompt);
  if (!first) {
    return std::nullopt;
  }
  // No cursor is set here: the second question follows on from where the first leaves it.
  const std::optional<Real> second = read_slot_answer(console, table, second_prompt);
  if (!second) {
    return std::nullopt;
  }
  return OperandSlots{operand_slot(*first), operand_slot(*second)};
}

std::optional<int> ask_operand_slot(Console& console, const PolynomialTable& table,
                                    std::string_view prompt) {
  console.set_cursor(first_operand_row, 1);
  const std::optional<Real> answer = read_slot_answer(console, table, prompt);
  if (!answer) {
    return std::nullopt;
  }
  return operand_slot(*answer);
}

Polynomial operand_polynomial(const PolynomialTable& table, int slot) {
  // The table is not read for the work slot, so whatever it holds there cannot become an operand.
  return slot == work_slot ? Polynomial{} : table.slot(slot).polynomial;
}

bool is_in_range(const Polynomial& polynomial) {
  for (int power = polynomial.degree; power >= 0; --power) {
    if (!std::isfinite(polynomial.at_power(power))) {
      return false;
    }
  }
  return true;
}

Key show_message_and_wait(Console& console, std::string_view message) {
  console.set_cursor(message_row, 1);
  console.write_text(message);
  console.end_line();
  console.write_text("Press any key");
  console.end_line();
  return console.wait_key();
}

void show_result(Console& console, const Polynomial& result, std::string_view header) {
  console.set_cursor(message_row, 1);
  console.write_text(header);
  console.end_line();
  write_polynomial(console, result);
}

int store_row_below(const Polynomial& result) {
  // Calculated from the layout of the pieces, not from the cursor, so the start here must match
  // the row where show_result begins the terms.
  return store_row(last_row(polynomial_pieces(result), {first_result_row, 1}), false);
}

int ask_store_slot(Console& console, const PolynomialTable& table, const StorePrompt& prompt) {
  // Fails the range test, so the question is asked at least once.
  Real answer = -1;
  while (!names_a_slot(answer)) {
    if (!prompt.notice.empty()) {
      console.set_cursor(prompt.row - 1, 1);
      console.write_text(prompt.notice);
    }
    // Blanked on each round, so a refused answer such as 11 is gone before the question is written
    // again.
    console.blank_row(prompt.row);
    console.set_cursor(prompt.row, 1);
    const std::optional<Real> read =
        read_slot_answer(console, table, prompt.text, prompt.keep_line);
    if (!read) {
      // The same value as an answer of 0, so callers need a single test for a discarded result.
      return work_slot;
    }
    answer = *read;
  }
  // 0 and an answer above 0 up to 0.5 both round to the work slot.
  return answer > 0 ? round_half_even(answer) : work_slot;
}

void store_result(Console& console, PolynomialTable& table, const Polynomial& result, int row) {
  const StorePrompt prompt{
      "Enter the number of the polynomial to replace (nothing to trash):  ", row, "", false};
  const int slot = ask_store_slot(console, table, prompt);
  if (slot != work_slot) {
    copy_slot(table, result, slot);
  }
}

void offer_result(Console& console, PolynomialTable& table, const Polynomial& result,
                  std::string_view header) {
  if (!is_in_range(result)) {
    show_message_and_wait(console, "The result is out of range");
    return;
  }
  show_result(console, result, header);
  store_result(console, table, result, store_row_below(result));
}

}  // namespace tarvesto
