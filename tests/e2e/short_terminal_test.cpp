// The common 80x24 terminal: the whole screen but row 2, which is blank in
// every state, checked against the same session on an 80x25 terminal.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

/// The terminal row on which an 80x24 terminal shows a screen row.
int short_row(int screen_row) { return screen_row == 1 ? 1 : screen_row - 1; }

/// True when the short terminal shows the full one's rows 1 and 3 to 25
/// on its rows 1 to 24, and its cursor alike.
bool shows_all_but_row_2(const PtySession& full, const PtySession& short_one) {
  for (int row = 1; row <= 25; ++row) {
    if (row != 2 && short_one.row(short_row(row)) != full.row(row)) {
      return false;
    }
  }
  return short_one.cursor_row() == short_row(full.cursor_row()) &&
         short_one.cursor_column() == full.cursor_column() &&
         short_one.cursor_visible() == full.cursor_visible();
}

struct ShortTerminalCase {
  const char* name;
  std::string typed;
  /// When the 80x25 session has drawn the state to compare.
  std::function<bool(PtySession&)> ready;
};

void PrintTo(const ShortTerminalCase& the_case, std::ostream* out) { *out << the_case.name; }

class ShortTerminalTest : public ::testing::TestWithParam<ShortTerminalCase> {};

TEST_P(ShortTerminalTest, ShowsEveryRowButRowTwoWithTheCursorOneRowUp) {
  PtySession full;
  PtySession short_one({.rows = 24});
  ASSERT_TRUE(create_two_polynomials(full)) << full.screen_text();
  short_one.send("=1\r1,0,-1\r=2\r1,2\r");
  full.send(GetParam().typed);
  short_one.send(GetParam().typed);
  ASSERT_TRUE(GetParam().ready(full)) << full.screen_text();
  EXPECT_EQ(full.row(2), "");
  EXPECT_TRUE(short_one.wait_until([&] { return shows_all_but_row_2(full, short_one); }))
      << full.screen_text() << "----\n"
      << short_one.screen_text();
}

INSTANTIATE_TEST_SUITE_P(
    States, ShortTerminalTest,
    ::testing::Values(
        ShortTerminalCase{"MainScreen", "",
                          [](PtySession& s) { return wait_for_main_screen(s, "= + - * / "); }},
        ShortTerminalCase{"HelpPage", std::string(f1_key), wait_for_help},
        ShortTerminalCase{"SlotPrompt", "=3",
                          [](PtySession& s) { return wait_for_replace_prompt(s, "3"); }},
        ShortTerminalCase{"CoefficientEntry", "=3\r4,5",
                          [](PtySession& s) { return wait_for_coefficient_entry(s, "4,5"); }},
        ShortTerminalCase{"DivisionWithItsStorePromptOnTheLastRow", "/1\r2\r",
                          wait_for_division_result}),
    [](const ::testing::TestParamInfo<ShortTerminalCase>& test_case) {
      return std::string(test_case.param.name);
    });

TEST(ShortTerminalTest, TheMainScreenStandsOnTwentyFourRows) {
  PtySession session({.rows = 24});
  ASSERT_TRUE(wait_for_row_and_cursor(session, 14, commands_row("= "), 24))
      << session.screen_text();
  EXPECT_EQ(session.row(1), "Tarvesto");
  EXPECT_EQ(session.row(2), " 1.");
  EXPECT_EQ(session.row(11), "10.");
  EXPECT_EQ(session.row(24), legend);
}

}  // namespace
}  // namespace tarvesto::e2e
