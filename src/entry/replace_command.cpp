#include "entry/replace_command.h"

#include "console/number_io.h"
#include "entry/coefficient_entry.h"

namespace tarvesto {

namespace {

constexpr int slot_question_row = 16;
constexpr int coefficient_prompt_row = 17;

/// Asks until the answer lies in 0 to 10; the question is rewritten over the
/// old one without clearing the row.
Real ask_slot_to_replace(Console& console) {
  Real slot = -1;
  while (slot < 0 || slot > last_slot) {
    console.set_cursor(slot_question_row, 1);
    slot = read_number(console, "Enter the number of the polynomial to replace:  ");
  }
  return slot;
}

}  // namespace

void replace_command(Console& console, PolynomialTable& table) {
  const Real slot = ask_slot_to_replace(console);
  if (slot > 0) {
    console.set_cursor(coefficient_prompt_row, 1);
    console.write_text("Enter the coefficients, separated by commas:");
    console.end_line();
    enter_coefficients(console, table, slot);
  }
}

}  // namespace tarvesto
