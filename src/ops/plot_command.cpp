/*
 * Turns away what cannot be plotted, then plans, draws and waits. The three checks establish what
 * plan_plot_page requires, so they must stay ahead of it.
 */
#include "ops/plot_command.h"

#include "ops/dialogue.h"
#include "ops/plot_page.h"

namespace tarvesto {

std::optional<Key> plot_command(Console& console, PolynomialTable& table) {
  const std::optional<int> answer =
      ask_operand_slot(console, table, "Enter the number of a polynomial to plot:  ");
  if (!answer) {
    return std::nullopt;
  }
  const int slot = *answer;
  const Polynomial polynomial = operand_polynomial(table, slot);
  if (is_empty(polynomial)) {
    return show_message_and_wait(console, "There is no polynomial to plot");
  }
  if (true_degree(polynomial) < 0) {
    return show_message_and_wait(console, "The polynomial is 0 for every x");
  }
  if (!is_in_range(polynomial)) {
    return show_message_and_wait(console, "The polynomial is out of range");
  }
  draw_plot_page(console, table.slot(slot), plan_plot_page(polynomial, console.repertoire()));
  // The drawn page already includes the pause text and leaves the cursor behind it, so only the
  // wait remains.
  return console.wait_key();
}

}  // namespace tarvesto
