// Terminals larger and smaller than 80x25, and windows resized at any moment.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/code_page.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

/// All cells row after row, blanks kept, so that text wrapped at the
/// terminal's edge reads as one line.
std::string all_cells(const PtySession& session) {
  std::string text;
  for (int row = 1; row <= session.rows(); ++row) {
    for (int column = 1; column <= session.columns(); ++column) {
      append_utf8(text, session.cell(row, column));
    }
  }
  return text;
}

std::string size_notice(int columns, int rows) {
  return "Tarvesto needs a terminal of at least 80 columns and 25 rows (this one is " +
         std::to_string(columns) + "x" + std::to_string(rows) + ")";
}

bool wait_for_size_notice(PtySession& session) {
  const std::string notice = size_notice(session.columns(), session.rows());
  return session.wait_until([&] { return all_cells(session).starts_with(notice); });
}

TEST(SizeTest, ALargerTerminalShowsTheScreenAtTheTopLeftAndNothingElse) {
  PtySession session({.rows = 30, .columns = 100});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send(f1_key);
  ASSERT_TRUE(wait_for_help(session)) << session.screen_text();
  EXPECT_EQ(session.row(3),
            "To create a new polynomial or change an existing one, press = and enter the");
  session.send("x");
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  for (int row = 1; row <= 30; ++row) {
    for (int column = row <= 25 ? 81 : 1; column <= 100; ++column) {
      ASSERT_EQ(session.cell(row, column), U' ') << row << "," << column;
    }
  }
  EXPECT_EQ(session.cursor_row(), 15);
  EXPECT_EQ(session.cursor_column(), 24);
}

struct TooSmall {
  int columns;
  int rows;
};

void PrintTo(const TooSmall& size, std::ostream* out) { *out << size.columns << "x" << size.rows; }

class TooSmallTest : public ::testing::TestWithParam<TooSmall> {};

TEST_P(TooSmallTest, ShowsOneLineUntilTheTerminalIsLargeEnough) {
  PtySession session({.rows = GetParam().rows, .columns = GetParam().columns});
  ASSERT_TRUE(wait_for_size_notice(session)) << session.screen_text();
  EXPECT_EQ(session.row(4), "");
  session.resize(25, 80);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
}

INSTANTIATE_TEST_SUITE_P(Sizes, TooSmallTest,
                         ::testing::Values(TooSmall{60, 20}, TooSmall{80, 24}, TooSmall{79, 25},
                                           TooSmall{40, 30}),
                         [](const ::testing::TestParamInfo<TooSmall>& test_case) {
                           return std::to_string(test_case.param.columns) + "x" +
                                  std::to_string(test_case.param.rows);
                         });

TEST(SizeTest, KeysTypedWhileTooSmallAreKeptAndShownOnceLargeEnough) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.resize(20, 60);
  ASSERT_TRUE(wait_for_size_notice(session)) << session.screen_text();
  session.send("=3");
  session.resize(30, 100);
  ASSERT_TRUE(wait_for_replace_prompt(session, "3")) << session.screen_text();
  EXPECT_EQ(session.row(15), "Commands Accepted:  = [=]");
  EXPECT_EQ(session.row(1), "Tarvesto");
}

TEST(SizeTest, AResizeInTheMiddleOfTheCoefficientEntryLosesNothing) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=1\r1,2");
  ASSERT_TRUE(wait_for_coefficient_entry(session, "1,2")) << session.screen_text();

  session.resize(40, 120);
  // The program draws everything anew for the new size: wait for the
  // terminal to have been cleared and the screen drawn again.
  const std::size_t before = session.output().size();
  ASSERT_TRUE(session.wait_until([&] { return session.output().size() > before; }) &&
              wait_for_coefficient_entry(session, "1,2"))
      << session.screen_text();
  EXPECT_EQ(session.row(1), "Tarvesto");
  EXPECT_EQ(session.row(15), "Commands Accepted:  = [=]");

  session.send(",3");
  ASSERT_TRUE(wait_for_coefficient_entry(session, "1,2,3")) << session.screen_text();
  session.resize(25, 70);
  ASSERT_TRUE(wait_for_size_notice(session)) << session.screen_text();
  session.send("\r");
  session.resize(25, 80);
  ASSERT_TRUE(session.wait_until([&] { return session.row(3) == " 1. f(x) = x^2 + 2x + 3"; }) &&
              wait_for_main_screen(session, "= + - * / "))
      << session.screen_text();
}

}  // namespace
}  // namespace tarvesto::e2e
