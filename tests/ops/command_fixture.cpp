/*
 * Builds polynomials and tables from coefficient lists and drives arithmetic commands on them with
 * scripted keys. A test fills the table with store, passes a command to run and reads the outcome
 * through row. The screen and table belong to the fixture, so a second run in the same test
 * continues from what the first left.
 */
#include "command_fixture.h"

#include "console/keyboard.h"
#include "console/screen_text.h"
#include "poly/coefficient_list.h"

namespace tarvesto::testing {

Polynomial polynomial(std::string_view list) { return text_to_coefficients(list); }

std::string fraction_line(int count) {
  std::string line;
  for (int i = 0; i < count; ++i) {
    line += "\u2500";
  }
  return line;
}

void expect_same_polynomial(const Polynomial& actual, const Polynomial& expected) {
  EXPECT_EQ(actual.degree, expected.degree);
  // Goes up to max_degree and not just to the degree, so a nonzero entry left above the degree
  // fails too.
  for (int power = max_degree; power >= 0; --power) {
    EXPECT_EQ(actual.at_power(power), expected.at_power(power)) << "x^" << power;
  }
}

void CommandTest::store(std::initializer_list<std::string_view> lists) {
  int slot = 1;
  for (const std::string_view list : lists) {
    table_.slot(slot++).polynomial = text_to_coefficients(list);
  }
  condense_table(table_);
}

void CommandTest::run(const Command& command, std::string_view keys) {
  // The keyboard lives for this call alone, so unused keys do not reach the next command.
  ScriptedKeyboard keyboard(keys);
  Console console(screen_, keyboard);
  command(console, table_);
}

std::string CommandTest::row(int number) const { return row_text(screen_, number); }

void CommandTest::TearDown() { EXPECT_EQ(screen_.clamped_positions(), 0); }

}  // namespace tarvesto::testing
