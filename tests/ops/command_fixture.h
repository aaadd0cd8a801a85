// A small stage for the arithmetic commands: a table set up directly, a
// screen, and scripted keys for one command at a time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/screen.h"
#include "poly/table.h"

namespace tarvesto::testing {

/// The polynomial a coefficient list stands for, 0 above its degree.
Polynomial polynomial(std::string_view list);

/// The line of a fraction: count characters 196, as row_text shows them.
std::string fraction_line(int count);

/// Expects the same degree and the same nine coefficients, exactly.
void expect_same_polynomial(const Polynomial& actual, const Polynomial& expected);

class CommandTest : public ::testing::Test {
 protected:
  using Command = std::function<void(Console&, PolynomialTable&)>;

  /// Puts the lists into slots 1, 2, 3 ... and condenses the table, as the
  /// command loop leaves it before a command: named slots, a clear work slot.
  void store(std::initializer_list<std::string_view> lists);
  /// Runs the command on the keys; it must end before they run out.
  void run(const Command& command, std::string_view keys);
  /// One row of the screen as the golden format writes it.
  [[nodiscard]] std::string row(int number) const;
  /// No command ever positions the cursor off the screen.
  void TearDown() override;

  Screen screen_;
  PolynomialTable table_;
};

}  // namespace tarvesto::testing
