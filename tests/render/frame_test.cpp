/*
 * Checks the two steps that come before rendering: cutting a Screen down to a Frame for a view,
 * and comparing two frames to find runs of changed cells. Screen cells, cursor positions and
 * CellRun count rows and columns from 1, while Frame::rows is indexed from 0, which explains the
 * subtractions of 1. Fixed examples come first, then a table of before and after screens, then
 * random screens on which applying the runs must turn one frame into the other.
 */
#include "render/frame.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace tarvesto {

/// Found by the test library next to the type, so outside the unnamed namespace.
void PrintTo(const CellRun& run, std::ostream* out) {
  *out << "row " << run.row << " columns " << run.first_column << "-" << run.last_column;
}

namespace {

// Cells that are not listed keep what a new Screen holds, so two screens built here differ only
// where their lists or bytes do.
Screen screen_with(const std::vector<std::pair<int, int>>& marked, unsigned char byte = 'x') {
  Screen screen;
  for (const auto& [row, column] : marked) {
    screen.set_cell(row, column, byte);
  }
  return screen;
}

TEST(FrameOfTest, TheWholeViewHoldsEveryCellAndTheCursorAsItIs) {
  Screen screen = screen_with({{1, 1}, {2, 40}, {25, 80}});
  screen.set_cursor(15, 24);
  screen.set_cursor_visible(true);
  const Frame frame = frame_of(screen, ScreenView::whole);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(frame.rows.at(row - 1).at(column - 1), screen.cell(row, column));
    }
  }
  EXPECT_EQ(frame.cursor_row, 15);
  EXPECT_EQ(frame.cursor_column, 24);
  EXPECT_TRUE(frame.cursor_visible);
}

// With row 2 left out, screen row r from 3 on lands in frame row r - 1, at index r - 2: the mark
// at (3, 2) is expected at rows.at(1).at(1), and cursor row 25 becomes 24.
TEST(FrameOfTest, TwentyFourRowsLeaveOutRowTwoAndMoveTheCursorUp) {
  Screen screen = screen_with({{1, 1}, {2, 40}, {3, 2}, {25, 80}});
  screen.set_cursor(25, 60);
  const Frame frame = frame_of(screen, ScreenView::without_row_2);
  EXPECT_EQ(frame.rows.at(0).at(0), 'x');
  // The mark at (2, 40) would show up here if row 2 were still in the frame; screen row 3, which
  // takes its place, has nothing in column 40.
  EXPECT_EQ(frame.rows.at(1).at(39), 0);
  EXPECT_EQ(frame.rows.at(1).at(1), 'x');
  EXPECT_EQ(frame.rows.at(23).at(79), 'x');
  // A frame has 25 rows in this view too. The last one must equal a fresh Row, or leftovers there
  // would count as a difference between frames.
  EXPECT_EQ(frame.rows.at(24), Frame::Row{});
  EXPECT_EQ(frame.cursor_row, 24);
  EXPECT_EQ(frame.cursor_column, 60);
}

// The marks are in screen rows but the expected runs are in frame rows: without row 2, marks at
// (3, 5) and (25, 1) give runs in rows 2 and 24.
struct ChangeCase {
  const char* name;
  std::vector<std::pair<int, int>> before;
  std::vector<std::pair<int, int>> after;
  ScreenView view;
  std::vector<CellRun> runs;
};

void PrintTo(const ChangeCase& the_case, std::ostream* out) { *out << the_case.name; }

class ChangedCellsTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedCellsTest, FindsTheLongestRunsOfChangedCells) {
  const ChangeCase& the_case = GetParam();
  const Frame before = frame_of(screen_with(the_case.before), the_case.view);
  const Frame after = frame_of(screen_with(the_case.after), the_case.view);
  EXPECT_EQ(changed_cells(before, after), the_case.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedCellsTest,
    ::testing::Values(
        ChangeCase{"NothingChanged", {{3, 4}}, {{3, 4}}, ScreenView::whole, {}},
        ChangeCase{"OneCell", {}, {{16, 49}}, ScreenView::whole, {{16, 49, 49}}},
        ChangeCase{"OneCellCleared", {{16, 49}}, {}, ScreenView::whole, {{16, 49, 49}}},
        ChangeCase{
            "NeighboursFormOneRun", {}, {{5, 1}, {5, 2}, {5, 3}}, ScreenView::whole, {{5, 1, 3}}},
        ChangeCase{
            "AGapSplitsTheRun", {}, {{5, 1}, {5, 3}}, ScreenView::whole, {{5, 1, 1}, {5, 3, 3}}},
        ChangeCase{"RowEndsAndRowStartsApart",
                   {},
                   {{7, 80}, {8, 1}},
                   ScreenView::whole,
                   {{7, 80, 80}, {8, 1, 1}}},
        ChangeCase{"LastRowLastColumn", {}, {{25, 80}}, ScreenView::whole, {{25, 80, 80}}},
        ChangeCase{"HiddenRowTwoChangesNothingShown", {}, {{2, 5}}, ScreenView::without_row_2, {}},
        ChangeCase{"TwentyFourRowsInTerminalRows",
                   {},
                   {{3, 5}, {25, 1}},
                   ScreenView::without_row_2,
                   {{2, 5, 5}, {24, 1, 1}}}),
    [](const ::testing::TestParamInfo<ChangeCase>& test_case) {
      // The name becomes part of the test's name, where the test library accepts only letters,
      // digits and underscores and needs each to be unique.
      return std::string(test_case.param.name);
    });

// The same screen is used on both sides, so the runs come from the change of view alone, even for
// cells whose contents agree. The later view decides how many rows are reported: 24 here, and none
// for ScreenView::none.
TEST(ChangedCellsTest, AnotherViewChangesEveryCellItShows) {
  const Screen screen = screen_with({{1, 1}});
  const std::vector<CellRun> runs = changed_cells(frame_of(screen, ScreenView::whole),
                                                  frame_of(screen, ScreenView::without_row_2));
  ASSERT_EQ(runs.size(), 24U);
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(runs.at(row - 1), (CellRun{row, 1, 80}));
  }
  EXPECT_TRUE(changed_cells(frame_of(screen, ScreenView::whole), frame_of(screen, ScreenView::none))
                  .empty());
}

/// Random screens: the runs cover exactly the cells that differ, so that
/// copying them onto the earlier frame gives the later one.
TEST(ChangedCellsTest, CopyingTheRunsOntoTheEarlierFrameGivesTheLaterOne) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> row_of(1, 25);
  std::uniform_int_distribution<int> column_of(1, 80);
  for (int round = 0; round < 200; ++round) {
    Screen before;
    Screen after;
    // Rounds 0, 50, 100 and 150 compare two unmarked screens; the others mark up to 49 cells on
    // each. The bytes differ, so a cell marked on both screens still counts as changed.
    for (int i = 0; i < round % 50; ++i) {
      before.set_cell(row_of(random), column_of(random), 'a');
      after.set_cell(row_of(random), column_of(random), 'b');
    }
    for (const ScreenView view : {ScreenView::whole, ScreenView::without_row_2}) {
      Frame earlier = frame_of(before, view);
      const Frame later = frame_of(after, view);
      for (const CellRun& run : changed_cells(earlier, later)) {
        ASSERT_LE(run.first_column, run.last_column);
        for (int column = run.first_column; column <= run.last_column; ++column) {
          unsigned char& cell = earlier.rows.at(run.row - 1).at(column - 1);
          // This also catches runs that overlap: the first copy makes the cell equal to the later
          // one, so a second visit fails.
          ASSERT_NE(cell, later.rows.at(run.row - 1).at(column - 1)) << "an unchanged cell";
          cell = later.rows.at(run.row - 1).at(column - 1);
        }
      }
      // A changed cell that no run covered is still different here.
      EXPECT_EQ(earlier.rows, later.rows) << round;
    }
  }
}

}  // namespace
}  // namespace tarvesto
