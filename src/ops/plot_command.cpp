#include "ops/plot_command.h"

#include <string_view>

#include "ops/dialogue.h"
#include "ops/plot_page.h"
#include "ops/result_rows.h"

namespace tarvesto {

namespace {

Key pause_with_message(Console& console, std::string_view message) {
  console.set_cursor(header_row, 1);
  console.write_text(message);
  console.end_line();
  console.write_text("Press any key");
  console.end_line();
  return console.wait_key();
}

}  // namespace

std::optional<Key> plot_command(Console& console, PolynomialTable& table) {
  const std::optional<int> answer =
      ask_operand_slot(console, table, "Enter the number of a polynomial to plot:  ");
  if (!answer) {
    return std::nullopt;
  }
  const int slot = *answer;
  const Polynomial polynomial = operand_polynomial(table, slot);
  if (is_empty(polynomial)) {
    return pause_with_message(console, "There is no polynomial to plot");
  }
  if (true_degree(polynomial) < 0) {
    return pause_with_message(console, "The polynomial is 0 for every x");
  }
  if (!is_in_range(polynomial)) {
    return pause_with_message(console, "The polynomial is out of range");
  }
  draw_plot_page(console, table.slot(slot), plan_plot_page(polynomial, console.repertoire()));
  return console.wait_key();
}

}  // namespace tarvesto
