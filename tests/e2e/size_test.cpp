// Terminals larger and smaller than 80x25, the common 80x24, sizes at the
// limits of what the kernel reports, and windows resized at any moment.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/program_terminal.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

/// Waits until the terminal shows exactly these rows from its top and
/// nothing below them.
bool wait_for_rows(PtySession& session, const std::vector<std::string>& rows) {
  return session.wait_until([&] {
    // Runs over the terminal's rows, not the list's: with two expected rows on a terminal of 20,
    // rows 3 to 20 must be empty. Entries beyond the terminal's height would not be compared.
    for (int row = 1; row <= session.rows(); ++row) {
      // Terminal rows count from 1, the vector from 0.
      const std::size_t index = static_cast<std::size_t>(row) - 1;
      if (session.row(row) != (index < rows.size() ? rows.at(index) : "")) {
        return false;
      }
    }
    return true;
  });
}

TEST(SizeTest, ALargerTerminalShowsTheScreenAtTheTopLeftAndNothingElse) {
  PtySession session({.rows = 30, .columns = 100});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  // Going to the help page and back makes the cell check below cover leftovers of both screens.
  session.send(f1_key);
  ASSERT_TRUE(wait_for_help(session)) << session.screen_text();
  EXPECT_EQ(session.row(3),
            "To create a new polynomial or change an existing one, press = and enter the");
  session.send("x");
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  for (int row = 1; row <= 30; ++row) {
    // Rows 1 to 25 are checked to the right of the 80-column screen, rows 26 to 30 over their
    // whole width: 25 x 20 plus 5 x 100, or 1000 cells.
    for (int column = row <= 25 ? 81 : 1; column <= 100; ++column) {
      ASSERT_EQ(session.cell(row, column), U' ') << row << "," << column;
    }
  }
  EXPECT_EQ(session.cursor_row(), 15);
  EXPECT_EQ(session.cursor_column(), 24);
}

// Columns come first here, as in the notice's "79x24", while resize and HugeSize take the rows
// first.
struct TooSmall {
  int columns;
  int rows;
  /// The notice as it must stand, wrapped at blanks.
  std::vector<std::string> notice;
};

void PrintTo(const TooSmall& size, std::ostream* out) { *out << size.columns << "x" << size.rows; }

class TooSmallTest : public ::testing::TestWithParam<TooSmall> {};

TEST_P(TooSmallTest, ShowsTheNoticeWrappedAtBlanksUntilTheTerminalIsLargeEnough) {
  PtySession session({.rows = GetParam().rows, .columns = GetParam().columns});
  ASSERT_TRUE(wait_for_rows(session, GetParam().notice)) << session.screen_text();
  // Growing the terminal must be enough to bring up the main screen; no key is sent.
  session.resize(25, 80);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  EXPECT_EQ(session.row(2), "");  // nothing of the notice is left
}

// The part that still fits on the first line at 79 columns: the 42 characters before it and these
// 37 fill the line exactly.
constexpr const char* needs = "Tarvesto needs a terminal of at least";

// The first three cases sit right at the limits: too narrow by one column, too short by one row,
// and too narrow in spite of 25 rows. At 10 columns "more needed" has 11 characters and must
// break, while "is 10x14):" just fits; the notice takes 13 rows and leaves the 14th blank.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TooSmallTest,
    ::testing::Values(
        TooSmall{79,
                 24,
                 {"80x24 or more needed (this one is 79x24): " + std::string(needs),
                  "80 columns and 24 rows"}},
        TooSmall{80,
                 23,
                 {"80x24 or more needed (this one is 80x23): " + std::string(needs),
                  "80 columns and 24 rows"}},
        TooSmall{79,
                 25,
                 {"80x24 or more needed (this one is 79x25): " + std::string(needs),
                  "80 columns and 24 rows"}},
        TooSmall{60,
                 20,
                 {"80x24 or more needed (this one is 60x20): Tarvesto needs a",
                  "terminal of at least 80 columns and 24 rows"}},
        TooSmall{40,
                 30,
                 {"80x24 or more needed (this one is", "40x30): Tarvesto needs a terminal of at",
                  "least 80 columns and 24 rows"}},
        TooSmall{10,
                 14,
                 {"80x24 or", "more", "needed", "(this one", "is 10x14):", "Tarvesto", "needs a",
                  "terminal", "of at", "least 80", "columns", "and 24", "rows"}},
        // The least terminal that shows both sizes whole: the rest is cut.
        TooSmall{12, 5, {"80x24 or", "more needed", "(this one is", "12x5):", "Tarvesto"}}),
    [](const ::testing::TestParamInfo<TooSmall>& test_case) {
      // Test names should hold only letters and digits, so 79x24 becomes Columns79Rows24.
      return "Columns" + std::to_string(test_case.param.columns) + "Rows" +
             std::to_string(test_case.param.rows);
    });

TEST(SizeTest, KeysTypedWhileTooSmallAreKeptAndShownOnceLargeEnough) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.resize(20, 60);
  ASSERT_TRUE(wait_for_rows(session, {"80x24 or more needed (this one is 60x20): Tarvesto needs a",
                                      "terminal of at least 80 columns and 24 rows"}))
      << session.screen_text();
  // While the notice stands these keys change nothing that could be waited for. The resize may
  // overtake them, and the result must be the same either way.
  session.send("=3");
  session.resize(30, 100);
  // The "3" behind the prompt shows that both keys were kept and handled in order: "=" opened the
  // prompt and "3" went into it.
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
  // The entry already stood on the old screen, so waiting for it alone could succeed before the
  // program had reacted; the grown output shows that it has written something since.
  ASSERT_TRUE(session.wait_until([&] { return session.output().size() > before; }) &&
              wait_for_coefficient_entry(session, "1,2"))
      << session.screen_text();
  EXPECT_EQ(session.row(1), "Tarvesto");
  EXPECT_EQ(session.row(15), "Commands Accepted:  = [=]");

  session.send(",3");
  ASSERT_TRUE(wait_for_coefficient_entry(session, "1,2,3")) << session.screen_text();
  // Now too narrow, though high enough. The notice's first line, up to "terminal of", is exactly
  // 70 characters long.
  session.resize(25, 70);
  ASSERT_TRUE(wait_for_rows(
      session, {"80x24 or more needed (this one is 70x25): Tarvesto needs a terminal of",
                "at least 80 columns and 24 rows"}))
      << session.screen_text();
  // Return is typed while the entry is hidden behind the notice, and it must still finish the
  // entry.
  session.send("\r");
  session.resize(25, 80);
  // The result joins input from all stages: "1,2" from before the first resize, ",3" from after it
  // and the Return from the small terminal. The coefficients run from the highest power down, so
  // 1,2,3 gives x^2 + 2x + 3.
  ASSERT_TRUE(session.wait_until([&] { return session.row(3) == " 1. f(x) = x^2 + 2x + 3"; }) &&
              wait_for_main_screen(session, "= + - * / "))
      << session.screen_text();
}

}  // namespace
}  // namespace tarvesto::e2e
