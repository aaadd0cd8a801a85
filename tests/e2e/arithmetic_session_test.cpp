// Whole arithmetic sessions: results shown, the division's fraction drawn
// with the line character, results stored into the table.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

// Holds no trailing blanks. On the screen two blanks follow the colon, so the cursor stands at the
// length plus 3: 65 characters put it in column 68.
constexpr std::string_view store_prompt =
    "Enter the number of the polynomial to replace (nothing to trash):";

TEST(ArithmeticSessionTest, ASumIsShownAndStoredIntoANewSlot) {
  PtySession session;
  ASSERT_TRUE(create_two_polynomials(session)) << session.screen_text();
  // The keys are the command, then the two operand slots, each ended by Enter.
  session.send("+1\r2\r");
  ASSERT_TRUE(
      wait_for_row_and_cursor(session, 22, store_prompt, static_cast<int>(store_prompt.size()) + 3))
      << session.screen_text();
  EXPECT_EQ(session.row(19), "The sum is:");
  EXPECT_EQ(session.row(20), "x^2 + x + 1");
  session.send("3\r");
  // The program redraws in its own time, so the test waits for the stored row and the main screen
  // before it reads the other rows. Slot 3 is on row 5, since slot 1 starts on row 3.
  ASSERT_TRUE(session.wait_until([&] { return session.row(5) == " 3. h(x) = x^2 + x + 1"; }) &&
              wait_for_main_screen(session, "= + - * / "))
      << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = x^2 - 1");
  EXPECT_EQ(session.row(4), " 2. g(x) = x + 2");
}

// Dividing x^2 - 1 by x + 2 gives x - 2 with remainder 3, because (x - 2)(x + 2) is x^2 - 4. Only
// x - 2 reaches the table.
TEST(ArithmeticSessionTest, ADivisionDrawsItsFractionLineAndStoresTheQuotient) {
  PtySession session;
  ASSERT_TRUE(create_two_polynomials(session)) << session.screen_text();
  session.send("/1\r2\r");
  ASSERT_TRUE(wait_for_division_result(session)) << session.screen_text();
  EXPECT_EQ(session.row(19), "The quotient is:");
  EXPECT_EQ(session.row(20), "           3");
  EXPECT_EQ(session.row(21), "x - 2 + \u2500\u2500\u2500\u2500\u2500\u2500\u2500");
  EXPECT_EQ(session.row(22), "         x + 2");
  EXPECT_EQ(session.row(24), "(The fractional portion cannot be stored)");
  // "x - 2 + " fills columns 1 to 8, so the line starts in column 9. It is seven wide, one more on
  // each side than the denominator "x + 2".
  for (int column = 9; column <= 15; ++column) {
    EXPECT_EQ(session.cell(21, column), U'\u2500') << column;
  }
  session.send("3\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(5) == " 3. h(x) = x - 2"; }) &&
              wait_for_main_screen(session, "= + - * / "))
      << session.screen_text();
  EXPECT_EQ(session.row(25), legend);
}

}  // namespace
}  // namespace tarvesto::e2e
