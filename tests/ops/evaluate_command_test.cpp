// The "e" command's rows on a prepared table: the two questions, the value,
// the bound where it shows, and the messages.
#include "ops/evaluate_command.h"

#include <gtest/gtest.h>

#include "command_fixture.h"

namespace tarvesto {
namespace {

using testing::CommandTest;

using EvaluateCommandTest = CommandTest;

// Drops the command's result, as these tests look at the screen alone.
void run_evaluate(Console& console, PolynomialTable& table) { evaluate_command(console, table); }

TEST_F(EvaluateCommandTest, AsksForThePolynomialAndXThenShowsTheValue) {
  struct ShownCase {
    const char* keys;
    const char* x_row;
    const char* value_row;
    /// The row below it: the bound, or the pause.
    const char* next_row;
  };
  // For g, x^3 - 2x^2 + 3.5, the value at 2.5 is 15.625 - 12.5 + 3.5 = 6.625. The label repeats
  // the number as typed, ".5" without the words after it, and an empty answer counts as 0. h is (x
  // - 1)^8 multiplied out: at 1.0001 its true value is 1E-32, far below the rounding error, so the
  // digits shown are noise within the bound of 4.7E-18 and the bound is displayed.
  for (const ShownCase& c : {
           ShownCase{"2\r2.5\rx", "Enter the value of x:  2.5", "g(2.5) = 6.625", "Press any key"},
           ShownCase{"2\r.5 apples\rx", "Enter the value of x:  .5 apples", "g(.5) = 3.125",
                     "Press any key"},
           ShownCase{"2\r\rx", "Enter the value of x:", "g(0) = 3.5", "Press any key"},
           ShownCase{"3\r1.0001\rx", "Enter the value of x:  1.0001",
                     "h(1.0001) = -1.62630325872826E-18", "The rounding error is at most 4.7E-18"},
           ShownCase{"5\r3\rx", "Enter the value of x:  3",
                     "No polynomial is stored there; its value is 0", "Press any key"},
           ShownCase{"0\r3\rx", "Enter the value of x:  3",
                     "No polynomial is stored there; its value is 0", "Press any key"},
       }) {
    SCOPED_TRACE(c.keys);
    // Rows left by the previous case would otherwise still be on the screen, such as the bound on
    // row 20.
    screen_ = Screen{};
    table_ = PolynomialTable{};
    store({"7", "1,-2,0,3.5", "1,-8,28,-56,70,-56,28,-8,1"});
    run(run_evaluate, c.keys);
    // Only the prompt is compared, as the slot number typed after it differs between cases.
    EXPECT_TRUE(row(16).starts_with("Enter the number of the polynomial to evaluate:  "));
    EXPECT_EQ(row(17), c.x_row);
    EXPECT_EQ(row(18), "");
    EXPECT_EQ(row(19), c.value_row);
    EXPECT_EQ(row(20), c.next_row);
  }
}

TEST_F(EvaluateCommandTest, AValueOutOfRangeIsSaidAsTheArithmeticSaysIt) {
  // At x = 2 the value is 4 * 9E4931 = 3.6E4932, too large for a Real although the coefficient
  // fits.
  store({"9E4931,0,0"});
  run(run_evaluate, "1\r2\rx");
  EXPECT_EQ(row(19), "The result is out of range");
  EXPECT_EQ(row(20), "Press any key");
}

}  // namespace
}  // namespace tarvesto
