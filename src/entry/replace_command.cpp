#include "entry/replace_command.h"

#include "console/number_io.h"
#include "entry/coefficient_entry.h"

namespace tarvesto {

namespace {

constexpr int slot_question_row = 16;
constexpr int coefficient_prompt_row = 17;

/// Asks until the answer lies in 0 to 10, each time on a blanked row, so
/// that the row shows only the answer being read.
Real ask_slot_to_replace(Console& console) {
  Real slot = -1;
  while (slot < 0 || slot > last_slot) {
    console.blank_row(slot_question_row);
    console.set_cursor(slot_question_row, 1);
    slot = read_number(console, "Enter the number of the polynomial to replace:  ");
  }
  return slot;
}

}  // namespace

std::string replace_command(Console& console, PolynomialTable& table) {
  const Real slot = ask_slot_to_replace(console);
  // An answer up to 0.5 rounds to the work slot, whose polynomial the next
  // pass would throw away unseen: it ends the command as 0 does.
  if (round_half_even(slot) > 0) {
    console.set_cursor(coefficient_prompt_row, 1);
    console.write_text("Enter the coefficients, separated by commas:");
    console.end_line();
    enter_coefficients(console, table, slot);
  }
  return {};
}

}  // namespace tarvesto
