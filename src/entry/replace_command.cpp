#include "entry/replace_command.h"

#include "entry/coefficient_entry.h"
#include "poly/slot_answer.h"

namespace tarvesto {

namespace {

constexpr int slot_question_row = 16;
constexpr int coefficient_prompt_row = 17;

/// Asks until the answer lies in 0 to 10, each time on a blanked row, so
/// that the row shows only the answer being read; returns the slot it
/// rounds to (halves to even), the work slot when Esc withdrew the
/// question. The range test is made on the value read.
int ask_slot_to_replace(Console& console, const PolynomialTable& table) {
  Real answer = -1;
  while (answer < 0 || answer > last_slot) {
    console.blank_row(slot_question_row);
    console.set_cursor(slot_question_row, 1);
    const std::optional<Real> read =
        read_slot_answer(console, table, "Enter the number of the polynomial to replace:  ");
    if (!read) {
      return work_slot;
    }
    answer = *read;
  }
  return round_half_even(answer);
}

}  // namespace

std::optional<Key> replace_command(Console& console, PolynomialTable& table) {
  const int slot = ask_slot_to_replace(console, table);
  // An answer up to 0.5 rounds to the work slot, where a polynomial would
  // never be shown: it ends the command as 0 does.
  if (slot != work_slot) {
    console.set_cursor(coefficient_prompt_row, 1);
    console.write_text("Enter the coefficients, separated by commas:");
    console.end_line();
    if (const std::optional<Polynomial> entered = enter_coefficients(console)) {
      table.slot(slot).polynomial = *entered;
    }
  }
  return {};
}

}  // namespace tarvesto
