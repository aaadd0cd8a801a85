/*
 * Opens the help page with F1 in a replayed session and checks its text, its width and what the
 * closing key does. Keys typed after F1 in the same script act on the open page, so one replay
 * covers both opening and closing it.
 */
#include "app/help.h"

#include <gtest/gtest.h>

#include "support/logged_replay.h"
#include "support/screen_test.h"

namespace tarvesto {
namespace {

using testing::escape;
using testing::extended;
using testing::f1;
using testing::row;

TEST(HelpTest, PageTextAndCursor) {
  const SessionResult result = testing::replay(f1);
  EXPECT_EQ(row(result, 1), "Tarvesto");
  EXPECT_EQ(row(result, 2), "");
  EXPECT_EQ(row(result, 3),
            "To create a new polynomial or change an existing one, press = and enter the");
  EXPECT_EQ(row(result, 9), "existing polynomial, press enter without typing any coefficients.");
  EXPECT_EQ(row(result, 10), "");
  EXPECT_EQ(row(result, 11), "To perform operations with polynomials:");
  EXPECT_EQ(row(result, 15),
            "whichever of the following applies:  a-b, a/b.)  When you have identified both");
  EXPECT_EQ(row(result, 20), "multiplying two polynomials of lesser degree.");
  EXPECT_EQ(row(result, 21), "");
  EXPECT_EQ(row(result, 22), "Press any key");
  for (const int blank : {23, 24, 25}) {
    EXPECT_EQ(row(result, blank), "");
  }
  // The cursor is parked at the start of the row below "Press any key", and hidden.
  EXPECT_EQ(result.screen.cursor_row(), 23);
  EXPECT_EQ(result.screen.cursor_column(), 1);
  EXPECT_FALSE(result.screen.cursor_visible());
}

TEST(HelpTest, NoLineIsLongerThan78) {
  const SessionResult result = testing::replay(f1);
  for (int r = 1; r <= 25; ++r) {
    // size counts bytes, which equals columns as long as the help text is plain ASCII.
    EXPECT_LE(row(result, r).size(), 78U) << "row " << r;
  }
}

TEST(HelpTest, AnyOtherKeyReturnsToTheMainScreen) {
  for (const std::string& key :
       {std::string(escape), std::string("\r"), std::string(" "), extended(keys::scan::up), f1}) {
    // Esc must close the page without quitting and a second F1 must not open it again. Row 15
    // decides, since the title is on both pages.
    const SessionResult result = testing::replay(f1 + key);
    EXPECT_EQ(row(result, 1), "Tarvesto");
    EXPECT_EQ(row(result, 15), "Commands Accepted:  = [ ]") << "closing key " << int(key[0]);
    EXPECT_EQ(row(result, 16), "");
  }
}

TEST(HelpTest, ClosingKeyStartsItsCommandInTheSamePass) {
  // "=" starts its command on a freshly drawn main screen, echoed there.
  const SessionResult result = testing::replay(f1 + "=");
  EXPECT_EQ(row(result, 3), " 1.");
  EXPECT_EQ(row(result, 15), "Commands Accepted:  = [=]");
  EXPECT_EQ(row(result, 16), "Enter the number of the polynomial to replace:");
  // So do the commands that the row does not list, even on an empty table.
  const SessionResult derivative = testing::replay(f1 + "d");
  // The key is echoed here, although "d" pressed on the main screen itself leaves the brackets
  // blank.
  EXPECT_EQ(row(derivative, 15), "Commands Accepted:  = [d]");
  EXPECT_EQ(row(derivative, 16), "Enter the number of the polynomial to differentiate:");
}

}  // namespace
}  // namespace tarvesto
