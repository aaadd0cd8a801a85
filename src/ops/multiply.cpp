/*
 * Multiplies two operands coefficient by coefficient and offers the product for storing. The
 * command settles the degrees before it calls product_of, which does not check them itself. A
 * refusal returns before the table is offered anything.
 */
#include "ops/multiply.h"

#include "console/number_io.h"
#include "ops/dialogue.h"

namespace tarvesto {

namespace {

constexpr int refusal_row = 19;

/// Three lines from row 19; the cursor waits on row 22.
Key refuse_degree(Console& console, int degree) {
  console.set_cursor(refusal_row, 1);
  console.write_text("The maximum degree supported by Tarvesto is 8");
  console.end_line();
  console.write_text("The product would be of degree");
  write_number(console, degree);
  console.end_line();
  console.write_text("Press any key");
  console.end_line();
  return console.wait_key();
}

}  // namespace

Polynomial product_of(const Polynomial& first, const Polynomial& second) {
  Polynomial result;
  result.degree = first.degree + second.degree;
  for (int i = 0; i <= first.degree; ++i) {
    for (int j = 0; j <= second.degree; ++j) {
      // Adds to what earlier pairs left, so it counts on a new Polynomial holding zeros. For (x +
      // 2)(x + 3), power 1 gets 1 * 2 + 0 = 2, then 3 * 1 + 2 = 5.
      result.at_power(i + j) = second.at_power(j) * first.at_power(i) + result.at_power(i + j);
    }
  }
  return result;
}

std::optional<Key> multiply_command(Console& console, PolynomialTable& table) {
  const std::optional<OperandSlots> slots = ask_operand_slots(
      console, table,
      "Enter the number of one multiplicand:  ", "Enter the number of a second multiplicand:  ");
  if (!slots) {
    return {};
  }
  Polynomial first = operand_polynomial(table, slots->first);
  Polynomial second = operand_polynomial(table, slots->second);
  if (first.degree + second.degree > max_degree) {
    // Stored leading zeros would make the product's degree a false one.
    first = at_true_degree(first);
    second = at_true_degree(second);
  }
  // Tested again on the lowered degrees: stored degrees 5 and 4 whose first operand is truly of
  // degree 4 now give 8 and pass.
  if (first.degree + second.degree > max_degree) {
    return refuse_degree(console, first.degree + second.degree);
  }
  offer_result(console, table, product_of(first, second), "The product is:");
  return {};
}

}  // namespace tarvesto
