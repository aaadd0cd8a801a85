// "v" through the command loop: when it is taken, its question, its
// messages, its page, and where the page's closing key leads.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/logged_replay.h"
#include "support/screen_test.h"

namespace tarvesto {
namespace {

using testing::enter;
using testing::escape;
using testing::expect_rows;
using testing::extended;
using testing::f1;
using testing::row;

// Stores x^3 - x in slot 1 and ends on the main screen, ready for the next command. Its roots and
// turning points are easy to work out by hand.
const std::string cubic = "=1\r1,0,-1,0\r";
const std::string main_line = "Commands Accepted:  = + - * / [ ]";

TEST(PlotCommandTest, IsTakenOnlyWithAPolynomialStoredAndNeverEchoed) {
  const SessionResult empty = testing::replay("v");
  EXPECT_EQ(row(empty, 15), "Commands Accepted:  = [ ]");
  EXPECT_EQ(row(empty, 16), "");
  EXPECT_TRUE(empty.screen.cursor_visible());

  const SessionResult asked = testing::replay(cubic + "v");
  EXPECT_EQ(row(asked, 15), main_line);
  EXPECT_EQ(row(asked, 16), "Enter the number of a polynomial to plot:");
  EXPECT_EQ(asked.screen.cursor_row(), 16);
  // The question is 41 characters long, so two blanks separate it from the answer at column 44.
  EXPECT_EQ(asked.screen.cursor_column(), 44);
}

TEST(PlotCommandTest, ShowsThePageOfTheNamedPolynomial) {
  const SessionResult page = testing::replay(cubic + "v1" + enter);
  // The derivative 3x^2 - 1 is zero at plus and minus .577350269189626, the turning points listed.
  // At the right edge f(1.25) = 1.953125 - 1.25 = .703125, and the top label .791015625 is an
  // eighth more than that. The vertical axis stands in column 47 and the curve reaches column 80
  // on row 4.
  expect_rows(page, {
                        {1, "f(x) = x^3 - x"},
                        {2, ""},
                        {3, " .791015625" + std::string(35, ' ') + "\u2502"},
                        {4, std::string(46, ' ') + "\u2502" + std::string(32, ' ') + "\u2588"},
                        {22, std::string(12, ' ') + "-1.25" + std::string(59, ' ') + "1.25"},
                        {23, "Roots: -1  0  1"},
                        {24, "Turning points: -.577350269189626  .577350269189626"},
                        {25, "Press any key"},
                    });
  EXPECT_FALSE(page.screen.cursor_visible());
}

/// A table whose slot 1 holds x + infinity, as no command could store it.
PolynomialTable table_out_of_range() {
  PolynomialTable table;
  table.slot(1).polynomial.degree = 1;
  table.slot(1).polynomial.at_power(1) = 1;
  // An infinite constant makes the value infinite at every finite x, so no point of the curve
  // could be drawn.
  table.slot(1).polynomial.at_power(0) = std::numeric_limits<Real>::infinity();
  return table;
}

TEST(PlotCommandTest, TakesASlotLetterAndIsWithdrawnByEsc) {
  // Slot 2 gets x + 2 and is then named by its letter g. The page's first row shows the formula
  // where the main screen has its title, which is how the checks tell the two apart.
  const SessionResult by_letter = testing::replay(cubic + "=2\r1,2\rvg" + enter);
  EXPECT_EQ(row(by_letter, 1), "g(x) = x + 2");
  EXPECT_EQ(row(by_letter, 25), "Press any key");

  const SessionResult withdrawn = testing::replay(cubic + "v" + escape);
  EXPECT_EQ(row(withdrawn, 1), "Tarvesto");
  EXPECT_EQ(row(withdrawn, 15), main_line);
  EXPECT_EQ(row(withdrawn, 16), "");
  EXPECT_TRUE(withdrawn.screen.cursor_visible());
}

TEST(PlotCommandTest, SaysSoWhereThereIsNothingToPlot) {
  // The first three answers name no stored polynomial: an empty slot, slot 0 and a bare Enter.
  // "0,0" is different: it does fill the slot, so the command finds a polynomial but one without a
  // curve.
  const struct {
    std::string keys;
    PolynomialTable table;
    std::string message;
  } cases[] = {
      {cubic + "v5" + enter, {}, "There is no polynomial to plot"},
      {cubic + "v0" + enter, {}, "There is no polynomial to plot"},
      {cubic + "v" + enter, {}, "There is no polynomial to plot"},
      {"=1\r0,0\rv1" + enter, {}, "The polynomial is 0 for every x"},
      {"v1" + enter, table_out_of_range(), "The polynomial is out of range"},
  };
  for (const auto& c : cases) {
    const SessionResult result = testing::replay(c.keys, c.table);
    EXPECT_EQ(row(result, 19), c.message) << c.keys;
    EXPECT_EQ(row(result, 20), "Press any key") << c.keys;
    // The whole script is replayed with one key more, to show that "=" closing the message also
    // starts its own command.
    const SessionResult after = testing::replay(c.keys + "=", c.table);
    EXPECT_EQ(row(after, 16), "Enter the number of the polynomial to replace:") << c.keys;
  }
}

TEST(PlotCommandTest, TheClosingKeyIsHandedBackAsTheHelpPagesIs) {
  // Keys that start a command from the help page do so from here too, echo included; the rest only
  // close the page.
  const struct {
    std::string key;
    std::string row_15;
    std::string row_16;
  } cases[] = {
      {"=", "Commands Accepted:  = + - * / [=]", "Enter the number of the polynomial to replace:"},
      {"+", "Commands Accepted:  = + - * / [+]", "Enter the number of a polynomial to add:"},
      {"/", "Commands Accepted:  = + - * / [/]", "Enter the number of the dividend:"},
      // The page closes like any other key: no second page, no help, no end.
      {"v", main_line, ""},
      {f1, main_line, ""},
      {escape, main_line, ""},
      {enter, main_line, ""},
      {extended(keys::scan::up), main_line, ""},
  };
  for (const auto& c : cases) {
    std::string keys = cubic;
    keys += "v1" + enter;
    keys += c.key;
    const SessionResult result = testing::replay(keys);
    // The key is reported as a number because several of them are control characters.
    EXPECT_EQ(row(result, 1), "Tarvesto") << int(c.key[0]);
    EXPECT_EQ(row(result, 15), c.row_15) << int(c.key[0]);
    EXPECT_EQ(row(result, 16), c.row_16) << int(c.key[0]);
  }
}

TEST(PlotCommandTest, NoOtherPauseStartsIt) {
  // The help page and the refused product lead back to the main screen on
  // "v", as they do on any key that is not theirs to pass on.
  const std::string refused = "=1\r1,0,0,0,0,0\r=2\r1,0,0,0,1\r*1\r2\r";
  // x^5 times x^4 + 1 has degree 9, one more than the nine coefficients can hold, so the product
  // ends in a message that waits for a key. The visible cursor rules out a plot page, which hides
  // it.
  for (const std::string& keys : {cubic + f1 + "v", refused + "v"}) {
    const SessionResult result = testing::replay(keys);
    EXPECT_EQ(row(result, 1), "Tarvesto");
    EXPECT_EQ(row(result, 16), "");
    EXPECT_TRUE(result.screen.cursor_visible());
  }
}

}  // namespace
}  // namespace tarvesto
