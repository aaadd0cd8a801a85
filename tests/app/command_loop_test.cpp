/*
 * Plays scripted keys into a whole session and checks the main screen they leave: its layout, the
 * commands offered for an empty, partly filled and full table, the keys taken or dropped, and the
 * way polynomials are listed. A test hands the keys to replay, often with a starting table from
 * table_with, and reads the returned SessionResult through row, slot_row and the screen's cursor.
 * A test that compares two states runs one replay for each.
 */
#include "app/command_loop.h"

#include <gtest/gtest.h>

#include "poly/coefficient_list.h"
#include "support/logged_replay.h"
#include "support/screen_test.h"

namespace tarvesto {
namespace {

using testing::escape;
using testing::extended;
using testing::f1;
using testing::row;
using testing::slot_row;

/// A table with the first `count` slots holding constants 1, 2, 3 ...
PolynomialTable table_with(int count) {
  PolynomialTable table;
  for (int slot = 1; slot <= count; ++slot) {
    // Only the constant term is written, so slot 3 reads as the polynomial 3. A count of 0 skips
    // the loop and leaves the table empty.
    table.slot(slot).polynomial.at_power(0) = slot;
  }
  return table;
}

TEST(MainScreenTest, EmptyTableLayout) {
  const SessionResult result = testing::replay("");
  EXPECT_EQ(row(result, 1), "Tarvesto");
  EXPECT_EQ(row(result, 2), "");
  for (int slot = 1; slot <= 9; ++slot) {
    EXPECT_EQ(slot_row(result, slot), " " + std::to_string(slot) + ".");
  }
  EXPECT_EQ(slot_row(result, 10), "10.");
  EXPECT_EQ(row(result, 15), "Commands Accepted:  = [ ]");
  // The nine characters of "F1 - Help" and 30 blanks put "Esc" at column 40.
  EXPECT_EQ(row(result, 25), "F1 - Help" + std::string(30, ' ') + "Esc - Quit");
  for (const int blank : {2, 13, 14, 16, 20, 24}) {
    EXPECT_EQ(row(result, blank), "") << "row " << blank;
  }
}

// One state of the table, given by how many slots are filled, with the command row and cursor
// column it must produce.
struct OfferCase {
  int stored;
  std::string line;
  int cursor_column;

  // GoogleTest finds this friend by the type of its argument and uses it to describe a failing
  // case.
  friend void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.stored << " stored"; }
};

class OfferTest : public ::testing::TestWithParam<OfferCase> {};

// The cursor waits on the blank between the brackets. The prompt and its two blanks fill 20
// columns and each offered command takes two, so one command puts "[" at column 23 and the cursor
// at 24; five commands give 32 and four give 30.
TEST_P(OfferTest, CommandsAndCursorFollowTheTableState) {
  const SessionResult result = testing::replay("", table_with(GetParam().stored));
  EXPECT_EQ(row(result, 15), GetParam().line);
  EXPECT_EQ(result.screen.cursor_row(), 15);
  EXPECT_EQ(result.screen.cursor_column(), GetParam().cursor_column);
  EXPECT_TRUE(result.screen.cursor_visible());
}

// The counts sit on both sides of each change: arithmetic appears with the first stored
// polynomial, and "=" goes once the tenth slot is filled.
INSTANTIATE_TEST_SUITE_P(TableStates, OfferTest,
                         ::testing::Values(OfferCase{0, "Commands Accepted:  = [ ]", 24},
                                           OfferCase{1, "Commands Accepted:  = + - * / [ ]", 32},
                                           OfferCase{9, "Commands Accepted:  = + - * / [ ]", 32},
                                           OfferCase{10, "Commands Accepted:  + - * / [ ]", 30}),
                         [](const auto& test_case) {
                           return std::to_string(test_case.param.stored) + "Stored";
                         });

TEST(MainScreenTest, StoredPolynomialsAreListedUnderTheirLetters) {
  PolynomialTable table = table_with(10);
  table.slot(1).polynomial.degree = 3;
  // Nine places run from x^8 down to the constant, so a cubic starts at the sixth. The zero for x
  // leaves no term in the row.
  table.slot(1).polynomial.coefficients = {0, 0, 0, 0, 0, 1, -2, 0, 3.5L};
  const SessionResult result = testing::replay("", std::move(table));
  EXPECT_EQ(slot_row(result, 1), " 1. f(x) = x^3 - 2x^2 + 3.5");
  EXPECT_EQ(slot_row(result, 9), " 9. p(x) = 9");
  EXPECT_EQ(slot_row(result, 10), "10. q(x) = 10");
}

TEST(MainScreenTest, KeysThatAreNotOfferedAreDroppedSilently) {
  // On an empty table the four arithmetic keys are not offered either, so they belong among the
  // ignored keys.
  const std::string ignored =
      "+-*/ a1\r\b" + extended(keys::scan::up) + keys::function_key(2) + keys::function_key(10);
  const SessionResult before = testing::replay("");
  const SessionResult after = testing::replay(ignored);
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(row(after, r), row(before, r)) << "row " << r;
  }
  EXPECT_EQ(after.screen.cursor_column(), 24);
}

/// Copy, evaluate and the derivative take keys that the row does not list:
/// taken while a polynomial is stored, and not echoed, so that the row
/// stays as it is; dropped before.
TEST(MainScreenTest, UnlistedCommandsStartOnlyWhileAPolynomialIsStored) {
  struct UnlistedCase {
    char key;
    const char* question;
  };
  for (const UnlistedCase& c : {
           UnlistedCase{'c', "Enter the number of the polynomial to copy:"},
           UnlistedCase{'e', "Enter the number of the polynomial to evaluate:"},
           UnlistedCase{'d', "Enter the number of the polynomial to differentiate:"},
       }) {
    const std::string key(1, c.key);
    const SessionResult empty = testing::replay(key);
    EXPECT_EQ(row(empty, 15), "Commands Accepted:  = [ ]") << key;
    EXPECT_EQ(row(empty, 16), "") << key;
    const SessionResult stored = testing::replay(key, table_with(1));
    EXPECT_EQ(row(stored, 15), "Commands Accepted:  = + - * / [ ]") << key;
    EXPECT_EQ(row(stored, 16), c.question);
  }
  for (const char* other : {"C", "E", "D", "x", "b"}) {
    const SessionResult stored = testing::replay(other, table_with(1));
    EXPECT_EQ(row(stored, 15), "Commands Accepted:  = + - * / [ ]") << other;
  }
}

TEST(MainScreenTest, ThePausesOfCopyAndEvaluateKeepTheirKey) {
  // Each script ends with "d" pressed at a result's pause. The key closes the pause and is used
  // up: an empty row 16 shows that no derivative question followed.
  for (const char* keys : {"c1\rd", "e1\r2\rd"}) {
    const SessionResult result = testing::replay(keys, table_with(1));
    EXPECT_EQ(row(result, 15), "Commands Accepted:  = + - * / [ ]") << keys;
    EXPECT_EQ(row(result, 16), "") << keys;
  }
}

TEST(MainScreenTest, EscWithdrawsTheQuestionsOfCopyEvaluateAndDerivative) {
  // Esc is pressed at each question in turn: the polynomial's number for all three commands, then
  // the value for evaluate and the destination for the derivative.
  for (const std::string& keys :
       {"c" + escape, "e" + escape, "e1\r" + escape, "d" + escape, "d1\r" + escape}) {
    const SessionResult result = testing::replay(keys, table_with(2));
    EXPECT_EQ(row(result, 15), "Commands Accepted:  = + - * / [ ]") << keys;
    EXPECT_EQ(row(result, 16), "") << keys;
    EXPECT_EQ(slot_row(result, 2), " 2. g(x) = 2") << keys;
  }
}

TEST(MainScreenTest, CopyEvaluateAndDerivativeTakeTheLetterOfAPolynomial) {
  PolynomialTable table = table_with(2);
  // This is x^3 - 2x^2 + 3.5, so at 2.5 it gives 15.625 - 12.5 + 3.5 = 6.625. The derivative is
  // stored over its own source, slot g.
  table.slot(2).polynomial = text_to_coefficients("1,-2,0,3.5");
  EXPECT_EQ(row(testing::replay("cg\r", table), 20), "1,-2,0,3.5");
  EXPECT_EQ(row(testing::replay("eG\r2.5\r", table), 19), "g(2.5) = 6.625");
  const SessionResult derivative = testing::replay("dg\rg\r", table);
  EXPECT_EQ(slot_row(derivative, 2), " 2. g(x) = 3x^2 - 4x");
}

TEST(MainScreenTest, FullTableRefusesReplace) {
  const SessionResult result = testing::replay("=", table_with(10));
  EXPECT_EQ(row(result, 15), "Commands Accepted:  + - * / [ ]");
  EXPECT_EQ(row(result, 16), "");
}

TEST(MainScreenTest, EscapeEndsWithTheMainScreenLeftAndCursorHidden) {
  // F1 follows Esc to prove that the session has ended: were it still read, help text would stand
  // on row 15. Row 1 alone could not tell, as both pages carry the same title.
  const SessionResult result = testing::replay(escape + f1);
  EXPECT_EQ(row(result, 1), "Tarvesto");
  EXPECT_EQ(row(result, 15), "Commands Accepted:  = [ ]");
  EXPECT_FALSE(result.screen.cursor_visible());
}

TEST(MainScreenTest, AcceptedKeyIsEchoedBetweenTheBrackets) {
  // The replace command then asks its question on row 16.
  const SessionResult result = testing::replay("=");
  EXPECT_EQ(row(result, 15), "Commands Accepted:  = [=]");
}

TEST(MainScreenTest, LongPolynomialIsCutAndLeavesTheNextRowAlone) {
  PolynomialTable table = table_with(2);
  table.slot(1).polynomial.degree = 8;
  // All nine terms are filled. The label and four terms take 69 columns and a fifth would need 15
  // more, past column 80, so the row stops after a whole term and adds " ...".
  table.slot(1).polynomial.coefficients.fill(-123.45678L);
  const SessionResult result = testing::replay("", std::move(table));
  EXPECT_EQ(slot_row(result, 1),
            " 1. f(x) = -123.45678x^8 - 123.45678x^7 - 123.45678x^6 - 123.45678x^5 ...");
  EXPECT_EQ(slot_row(result, 2), " 2. g(x) = 2");
}

}  // namespace
}  // namespace tarvesto
