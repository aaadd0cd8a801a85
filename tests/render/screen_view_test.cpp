/*
 * Checks how a 25-row screen is fitted to a terminal: which view a terminal size gets, and how
 * rows map between screen and terminal in that view. The sizes are a table of cases around the
 * limits of 24 and 25 rows and 80 columns. The row tests walk the rows of a view one by one and,
 * where row 2 is left out, go from screen row to terminal row and back. Rows count from 1.
 */
#include "render/screen_view.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarvesto {
namespace {

struct ViewCase {
  TerminalSize size;
  ScreenView view;
};

// A TerminalSize is written rows first but printed columns first, here and in the test names: {24,
// 79} reads 79x24.
void PrintTo(const ViewCase& the_case, std::ostream* out) {
  *out << the_case.size.columns << "x" << the_case.size.rows;
}

class ChooseViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ChooseViewTest, TwentyFiveRowsShowAllTwentyFourAllButRowTwoFewerNone) {
  EXPECT_EQ(choose_view(GetParam().size), GetParam().view);
}

// One column short of 80 gives no view even with 25 rows; columns or rows beyond the limits change
// nothing, up to 65535 of each.
INSTANTIATE_TEST_SUITE_P(Sizes, ChooseViewTest,
                         ::testing::Values(ViewCase{{25, 80}, ScreenView::whole},
                                           ViewCase{{65535, 65535}, ScreenView::whole},
                                           ViewCase{{24, 80}, ScreenView::without_row_2},
                                           ViewCase{{24, 200}, ScreenView::without_row_2},
                                           ViewCase{{23, 80}, ScreenView::none},
                                           ViewCase{{24, 79}, ScreenView::none},
                                           ViewCase{{25, 79}, ScreenView::none},
                                           ViewCase{{1, 1}, ScreenView::none}),
                         [](const ::testing::TestParamInfo<ViewCase>& test_case) {
                           return "Columns" + std::to_string(test_case.param.size.columns) +
                                  "Rows" + std::to_string(test_case.param.size.rows);
                         });

TEST(ScreenViewTest, TheWholeViewShowsEachRowOnItself) {
  EXPECT_EQ(shown_rows(ScreenView::whole), 25);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen_row_shown_at(ScreenView::whole, row), row);
    EXPECT_EQ(terminal_row_of_cursor(ScreenView::whole, row), row);
  }
}

TEST(ScreenViewTest, TwentyFourRowsShowRowOneThenRowsThreeToTwentyFive) {
  EXPECT_EQ(shown_rows(ScreenView::without_row_2), 24);
  EXPECT_EQ(screen_row_shown_at(ScreenView::without_row_2, 1), 1);
  // With row 2 left out, terminal row 2 shows screen row 3 and terminal row 24 shows screen row
  // 25.
  for (int row = 2; row <= 24; ++row) {
    EXPECT_EQ(screen_row_shown_at(ScreenView::without_row_2, row), row + 1) << row;
  }
}

TEST(ScreenViewTest, TwentyFourRowsMapTheCursorAlikeAndRowTwoOntoTheRowBelowTheTitle) {
  EXPECT_EQ(terminal_row_of_cursor(ScreenView::without_row_2, 1), 1);
  EXPECT_EQ(terminal_row_of_cursor(ScreenView::without_row_2, 2), 2);
  for (int row = 3; row <= 25; ++row) {
    EXPECT_EQ(terminal_row_of_cursor(ScreenView::without_row_2, row), row - 1) << row;
    // There and back: screen row 25 goes to terminal row 24, which shows row 25. Row 2 cannot be
    // in this loop, as it shares terminal row 2 with row 3 and would come back as 3.
    EXPECT_EQ(screen_row_shown_at(ScreenView::without_row_2,
                                  terminal_row_of_cursor(ScreenView::without_row_2, row)),
              row);
  }
}

TEST(ScreenViewTest, NoViewShowsNoRow) { EXPECT_EQ(shown_rows(ScreenView::none), 0); }

}  // namespace
}  // namespace tarvesto
