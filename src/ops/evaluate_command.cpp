/*
 * Runs one evaluation as a chain of optional steps: the slot, the point, then the value with its
 * bound, where an empty step ends the command. The two line builders only make text, and the
 * command does the writing. Every path returns nothing, so a key pressed at a pause is not passed
 * on.
 */
#include "ops/evaluate_command.h"

#include "console/number_io.h"
#include "console/number_text.h"
#include "ops/dialogue.h"
#include "ops/result_rows.h"

namespace tarvesto {

std::string value_line(char letter, Real x, const ShownEvaluation& shown) {
  if (letter == '\0') {
    return "No polynomial is stored there; its value is " + shown.value;
  }
  return std::string(1, letter) + "(" + without_leading_blanks(number_to_text(x)) +
         ") = " + shown.value;
}

std::string bound_line(const std::string& bound) {
  return "The rounding error is at most " + bound;
}

std::optional<Key> evaluate_command(Console& console, PolynomialTable& table) {
  const std::optional<int> slot =
      ask_operand_slot(console, table, "Enter the number of the polynomial to evaluate:  ");
  if (!slot) {
    return {};
  }
  const std::optional<Real> x = read_number(console, "Enter the value of x:  ");
  if (!x) {
    return {};
  }
  const std::optional<ShownEvaluation> shown =
      shown_evaluation(evaluate_with_certain_bound(operand_polynomial(table, *slot), *x));
  if (!shown) {
    show_message_and_wait(console, "The result is out of range");
    return {};
  }
  // The work slot gets '\0' in place of a letter, which makes value_line choose its sentence for
  // an empty slot.
  const char letter = *slot == work_slot ? '\0' : table.slot(*slot).letter;
  console.set_cursor(header_row, 1);
  console.write_text(value_line(letter, *x, *shown));
  console.end_line();
  // The cursor was set once, on row 19, so the pause text moves up to row 20 when there is no
  // bound.
  if (shown->bound) {
    console.write_text(bound_line(*shown->bound));
    console.end_line();
  }
  console.write_text("Press any key");
  console.wait_key();
  return {};
}

}  // namespace tarvesto
