/*
 * Exercises a text screen of 25 rows by 80 columns: cursor movement, scrolling, clamping and
 * blanking, then its dump as text. The fixture clears a new screen for each test, text goes in at
 * the cursor, and the results are read back by row or by cell. Rows and columns count from 1, and
 * row 25 stays out of the scrolling.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "console/screen_text.h"

namespace tarvesto {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.clear(); }

  // The cast keeps codes above 127 from turning negative where char is signed.
  void put_text(std::string_view text) {
    for (const char c : text) {
      screen.put(static_cast<unsigned char>(c));
    }
  }

  Screen screen;
};

// 'a' lands in column 79 and 'b' in column 80; the cursor is then already at row 4, column 1,
// without waiting for another character.
TEST_F(ScreenTest, WritingInColumn80WrapsAtOnce) {
  screen.set_cursor(3, 79);
  put_text("ab");
  EXPECT_EQ(screen.cell(3, 80), 'b');
  EXPECT_EQ(screen.cursor_row(), 4);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(ScreenTest, NextLineFromRow24ScrollsRowsOneTo24Only) {
  screen.set_cursor(1, 1);
  put_text("lost");
  screen.set_cursor(2, 1);
  put_text("second");
  screen.set_cursor(24, 1);
  put_text("bottom");
  screen.set_cursor(25, 1);
  put_text("fixed");
  screen.set_cursor(24, 10);
  screen.next_line();

  // Each scrolled row moves up by one: "second" from 2 to 1, "bottom" from 24 to 23, while "lost"
  // drops off the top.
  EXPECT_EQ(row_text(screen, 1), "second");
  EXPECT_EQ(row_text(screen, 23), "bottom");
  EXPECT_EQ(row_text(screen, 24), "");
  EXPECT_EQ(row_text(screen, 25), "fixed");
  EXPECT_EQ(screen.cursor_row(), 24);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(ScreenTest, NextLineFromRow25ScrollsAndLeavesRow25) {
  screen.set_cursor(25, 1);
  put_text("legend");
  screen.set_cursor(2, 1);
  put_text("up");
  screen.set_cursor(25, 7);
  screen.next_line();
  EXPECT_EQ(row_text(screen, 1), "up");
  EXPECT_EQ(row_text(screen, 25), "legend");
  EXPECT_EQ(screen.cursor_row(), 24);
}

TEST_F(ScreenTest, PositionsOutsideTheScreenAreClamped) {
  screen.set_cursor(0, 200);
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 80);
  screen.set_cell(99, -4, 'z');
  EXPECT_EQ(screen.cell(25, 1), 'z');
}

// A whole row at once, as cell by cell: the cursor stays, the rows around
// keep their text, and a row off the screen lands on the nearest one.
TEST_F(ScreenTest, BlankRowBlanksOnlyItsRow) {
  for (const int row : {12, 13, 14, 1, 25}) {
    screen.set_cursor(row, 1);
    // Stops at column 79, because a character in column 80 would move the cursor to the next row.
    put_text(std::string(80, 'x').substr(0, 79));
  }
  screen.set_cursor(12, 5);
  screen.blank_row(13);
  EXPECT_EQ(row_text(screen, 13), "");
  EXPECT_EQ(row_text(screen, 12), std::string(79, 'x'));
  EXPECT_EQ(row_text(screen, 14), std::string(79, 'x'));
  EXPECT_EQ(screen.cursor_row(), 12);
  EXPECT_EQ(screen.cursor_column(), 5);
  EXPECT_EQ(screen.clamped_positions(), 0);
  screen.blank_row(0);
  screen.blank_row(26);
  EXPECT_EQ(row_text(screen, 1), "");
  EXPECT_EQ(row_text(screen, 25), "");
  // Each off-screen row counts once per column, so rows 0 and 26 add 2 * 80 = 160.
  EXPECT_EQ(screen.clamped_positions(), 2 * Screen::columns);
}

TEST_F(ScreenTest, ClearBlanksEverythingAndKeepsVisibility) {
  screen.set_cursor_visible(true);
  screen.set_cursor(12, 40);
  put_text("text");
  screen.clear();
  EXPECT_EQ(row_text(screen, 12), "");
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_TRUE(screen.cursor_visible());
}

TEST(ScreenTextTest, GoldenFormatShowsCodePageGlyphsAndCursor) {
  Screen screen;
  screen.clear();
  // Codes 1, 9 and 127 must show as glyphs, not act as controls; 0 shows as a blank, and the final
  // space is trimmed from the row.
  for (const unsigned char byte : std::array<unsigned char, 7>{1, 9, 127, 196, 0, 'A', ' '}) {
    screen.put(byte);
  }
  screen.set_cursor(25, 80);
  const std::string text = screen_text(screen);
  EXPECT_EQ(text.substr(0, text.find('\n')), "☺○⌂─ A");
  EXPECT_NE(text.find("\n\n\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\ncursor 25 80 hidden\n"));
  screen.set_cursor_visible(true);
  EXPECT_TRUE(screen_text(screen).ends_with("\ncursor 25 80 visible\n"));
  // 25 rows and the cursor line end in one newline each.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26);
}

}  // namespace
}  // namespace tarvesto
