// Whole sessions through the command loop: polynomials typed with "=", then
// the arithmetic commands as a user drives them, and the screen they leave.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "console/number_text.h"
#include "console/screen_text.h"
#include "support/logged_replay.h"
#include "support/screen_test.h"

namespace tarvesto {
namespace {

using testing::enter;
using testing::fraction_line;
using testing::row;
using testing::slot_row;

// Replays scripted keys through the whole program and inspects the screen and the table that
// remain. The helpers build the key strings: first the lists typed into slots, then a command with
// its operands, then the answer to the store prompt or the key that closes a message. A replay
// that ends after the operands shows the dialogue still waiting; replaying the same keys with an
// answer added shows the redrawn main screen. Slots may be packed and letters reassigned by that
// redraw, so the expected slot rows can differ from the slot number that was typed.
constexpr std::string_view store_question =
    "Enter the number of the polynomial to replace (nothing to trash):  ";
// Differs from the question after a sum, difference or product in one word, "none" instead of
// "nothing", so the two constants cannot be merged.
constexpr std::string_view quotient_question =
    "Enter the number of the polynomial to replace (none to trash):  ";
constexpr std::string_view fraction_notice = "(The fractional portion cannot be stored)";

/// A prompt as its row reads before anything is typed: rows are compared
/// without their trailing blanks.
std::string unanswered(std::string_view prompt) {
  // For a prompt of blanks alone the search gives npos, and npos + 1 wraps to 0, so the result is
  // empty.
  return std::string(prompt.substr(0, prompt.find_last_not_of(' ') + 1));
}

/// Keys that type the lists into slots 1, 2, 3 ... of an empty table.
std::string typed(std::initializer_list<const char*> lists) {
  std::string keys;
  int slot = 1;
  for (const char* list : lists) {
    keys += "=";
    // Each list goes to the next number, so its place in the braces is its slot number as long as
    // no list is empty and packing moves nothing.
    keys += std::to_string(slot++);
    keys += enter;
    keys += list;
    keys += enter;
  }
  return keys;
}

/// Keys of a command with its two operand answers.
std::string command(const char* key, const char* first, const char* second) {
  // Converting key to std::string first makes the rest string concatenation; two char pointers
  // cannot be added.
  return std::string(key) + first + enter + second + enter;
}

void expect_cursor(const SessionResult& result, int row, int column) {
  EXPECT_EQ(result.screen.cursor_row(), row);
  EXPECT_EQ(result.screen.cursor_column(), column);
}

TEST(CommandSessionTest, SumFromTheKeyToTheStoredResult) {
  const std::string setup = typed({"1,0,1", "1,-1"}) + command("+", "1", "2");
  // The keys end after the second operand, so the screen is caught with the store prompt still
  // open.
  const SessionResult asked = testing::replay(setup);
  EXPECT_EQ(row(asked, 15), "Commands Accepted:  = + - * / [+]");
  EXPECT_EQ(row(asked, 16), "Enter the number of a polynomial to add:  1");
  EXPECT_EQ(row(asked, 17), "Enter the number of a second polynomial:  2");
  EXPECT_EQ(row(asked, 18), "");
  EXPECT_EQ(row(asked, 19), "The sum is:");
  // (x^2 + 1) + (x - 1): the constants cancel and leave no term.
  EXPECT_EQ(row(asked, 20), "x^2 + x");
  EXPECT_EQ(row(asked, 21), "");
  EXPECT_EQ(row(asked, 22), unanswered(store_question));
  // Columns count from 1, so the cursor stands one past the length of the question, its two
  // closing blanks included.
  expect_cursor(asked, 22, static_cast<int>(store_question.size()) + 1);
  EXPECT_TRUE(asked.screen.cursor_visible());

  // A new replay from the first key, not a continuation of the one above.
  const SessionResult stored = testing::replay(setup + "3" + enter);
  EXPECT_EQ(slot_row(stored, 1), " 1. f(x) = x^2 + 1");
  EXPECT_EQ(slot_row(stored, 2), " 2. g(x) = x - 1");
  // f and g are in use, so the new polynomial receives h.
  EXPECT_EQ(slot_row(stored, 3), " 3. h(x) = x^2 + x");
  // The redraw after storing has removed the operand prompts.
  EXPECT_EQ(row(stored, 16), "");
}

struct ResultCase {
  const char* name;
  std::string keys;
  const char* header;
  const char* terms;  // row 20
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultRowsTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultRowsTest, HeaderOnRow19AndTermsOnRow20) {
  const SessionResult result = testing::replay(GetParam().keys);
  EXPECT_EQ(row(result, 19), GetParam().header);
  EXPECT_EQ(row(result, 20), GetParam().terms);
  EXPECT_EQ(row(result, 21), "");
  // The first 46 characters reach up to the opening bracket, which is enough to show that the
  // store prompt stands on row 22.
  EXPECT_EQ(row(result, 22).substr(0, 46), store_question.substr(0, 46));
}

// x^2 + 1 minus x^2 + x keeps degree 2 with a leading zero, so its text begins with the separator:
// " - x + 1". Subtracting a polynomial from itself leaves no terms to show, yet the header and the
// prompt still appear. Degrees 4 + 4 = 8 are the highest that a product may reach. The empty
// answer and 12 both select the work slot, which acts as zero.
INSTANTIATE_TEST_SUITE_P(
    Commands, ResultRowsTest,
    ::testing::Values(
        ResultCase{"Difference", typed({"1,0,1", "1,-1"}) + command("-", "1", "2"),
                   "The difference is:", "x^2 - x + 2"},
        ResultCase{"DifferenceTheOtherWay", typed({"1,0,1", "1,-1"}) + command("-", "2", "1"),
                   "The difference is:", "-x^2 + x - 2"},
        ResultCase{"CancelledLeadingTerm", typed({"1,0,1", "1,1,0"}) + command("-", "1", "2"),
                   "The difference is:", " - x + 1"},
        ResultCase{"DifferenceWithItselfHasNoTerms", typed({"1,0,1"}) + command("-", "1", "1"),
                   "The difference is:", ""},
        ResultCase{"EmptySlotAddsNothing", typed({"1,0,1"}) + command("+", "7", "1"),
                   "The sum is:", "x^2 + 1"},
        ResultCase{"WorkSlotAsSecondOperand", typed({"1,0,1"}) + command("+", "1", ""),
                   "The sum is:", "x^2 + 1"},
        ResultCase{"DoubledWithItself", typed({"2,0,0,0,0,1"}) + command("+", "1", "1"),
                   "The sum is:", "4x^5 + 2"},
        ResultCase{"SquareOfABinomial", typed({"1,1"}) + command("*", "1", "1"),
                   "The product is:", "x^2 + 2x + 1"},
        ResultCase{"DegreesFourAndFour",
                   typed({"1,0,0,0,1", "1,0,0,0,-1"}) + command("*", "1", "2"),
                   "The product is:", "x^8 - 1"},
        ResultCase{"ConstantScales", typed({"-2", "1,-.5,3"}) + command("*", "1", "2"),
                   "The product is:", "-2x^2 + x - 6"},
        ResultCase{"WorkSlotMultiplicand", typed({"1,1"}) + command("*", "1", "12"),
                   "The product is:", ""}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(CommandSessionTest, DiscardedResultLeavesTheMainScreenAsItWas) {
  const std::string setup = typed({"1,0,1", "1,-1"});
  const SessionResult before = testing::replay(setup);
  // Four ways to discard: nothing typed, the number 0, a word without a number, and 0.5, which
  // rounds to 0.
  for (const char* answer : {"", "0", "trash", "0.5"}) {
    std::string keys = setup + command("*", "1", "2");
    keys += answer;
    keys += enter;
    const SessionResult after = testing::replay(keys);
    // Compares the text of the whole screen, so a leftover of the dialogue on any row would show
    // up.
    EXPECT_EQ(screen_text(after.screen), screen_text(before.screen)) << answer;
  }
}

struct StoreCase {
  const char* name;
  std::string keys;
  // May be shorter than the slot list; rows beyond the last entry are not checked.
  std::vector<std::string> rows;  // slot rows 1, 2, 3 ... afterwards
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class StoredResultTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoredResultTest, ShowsInTheSlotListAfterTheRedraw) {
  const SessionResult result = testing::replay(GetParam().keys);
  int slot = 1;
  for (const std::string& expected : GetParam().rows) {
    EXPECT_EQ(slot_row(result, slot), expected) << "slot " << slot;
    ++slot;
  }
}

// A result stored in slot 10 moves up to 3 when the empty slots are closed; 9.5 rounds to 10 and
// ends in the same place. 5 - 5 is the empty polynomial, so storing it erases slot 1, and the two
// others move up with their letters g and h. x^2 + 1 minus itself still has three zero
// coefficients, so it stays listed as g(x) with nothing after the equals sign.
INSTANTIATE_TEST_SUITE_P(
    Stores, StoredResultTest,
    ::testing::Values(StoreCase{"IntoAnOperandSlot",
                                typed({"1,0,1", "1,-1"}) + command("+", "1", "2") + "1" + enter,
                                {" 1. f(x) = x^2 + x", " 2. g(x) = x - 1", " 3."}},
                      StoreCase{"BeyondTheLastIsPacked",
                                typed({"1,0,1", "1,-1"}) + command("*", "1", "2") + "10" + enter,
                                {" 1. f(x) = x^2 + 1", " 2. g(x) = x - 1",
                                 " 3. h(x) = x^3 - x^2 + x - 1"}},
                      StoreCase{"AskedAgainThenStored",
                                typed({"1,0,1", "1,-1"}) + command("+", "1", "2") + "-1" + enter +
                                    "10.3" + enter + "12.5" + enter + "9.5" + enter,
                                {" 1. f(x) = x^2 + 1", " 2. g(x) = x - 1", " 3. h(x) = x^2 + x"}},
                      StoreCase{"EmptyResultErasesTheSlot",
                                typed({"5", "5", "1,0"}) + command("-", "1", "2") + "1" + enter,
                                {" 1. g(x) = 5", " 2. h(x) = x", " 3."}},
                      StoreCase{"ZeroCoefficientsOfDegreeTwoStayListed",
                                typed({"1,0,1", "3"}) + command("-", "1", "1") + "2" + enter,
                                {" 1. f(x) = x^2 + 1", " 2. g(x) =", " 3."}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(CommandSessionTest, ProductAboveDegreeEightIsRefused) {
  // The degrees add up: 5 + 4 = 9 and 8 + 8 = 16. In the last pair the first factor is listed with
  // degree 2 but has true degree 1, so the message must say 1 + 8 = 9 and not 10.
  const struct {
    const char* first;
    const char* second;
    const char* degree;
  } cases[] = {{"1,0,0,0,0,0", "1,0,0,0,1", "9"},
               {"1,2,3,4,5,6,7,8,9", "9,8,7,6,5,4,3,2,1", "16"},
               {"0,1,1", "1,0,0,0,0,0,0,0,0", "9"}};
  for (const auto& c : cases) {
    const std::string setup = typed({c.first, c.second}) + command("*", "1", "2");
    const SessionResult refused = testing::replay(setup);
    EXPECT_EQ(row(refused, 19), "The maximum degree supported by Tarvesto is 8");
    EXPECT_EQ(row(refused, 20), std::string("The product would be of degree ") + c.degree);
    EXPECT_EQ(row(refused, 21), "Press any key");
    // The message takes rows 19 to 21, and the program waits on the row below it.
    expect_cursor(refused, 22, 1);
    // Any key closes the refusal; the x is not a command, so the main screen returns with slot 3
    // still empty.
    const SessionResult after = testing::replay(setup + "x");
    EXPECT_EQ(slot_row(after, 3), " 3.") << "nothing is stored";
    EXPECT_EQ(row(after, 19), "");
  }
}

// Above degree 8 both multiplicands are taken at their true degrees, and a
// product with no non-zero coefficient at all is the empty polynomial, which
// storing leaves as an empty slot.
TEST(CommandSessionTest, ProductOfLeadingZerosTakesTheTrueDegrees) {
  // The listed degrees 4 + 5 = 9 would be refused, but the true degrees 4 + 0 = 4 are not, so
  // doubling goes through in either order. With one zero factor the stored result is still listed
  // under h; with two it leaves the slot empty.
  const struct {
    const char* first;
    const char* second;
    const char* stored;  // slot row 3 after the product is stored there
  } cases[] = {{"1,2,3,4,5", "0,0,0,0,0,2", " 3. h(x) = 2x^4 + 4x^3 + 6x^2 + 8x + 10"},
               {"0,0,0,0,0,2", "1,2,3,4,5", " 3. h(x) = 2x^4 + 4x^3 + 6x^2 + 8x + 10"},
               {"1,2,3,4,5", "0,0,0,0,0,0", " 3. h(x) = "},
               {"0,0,0,0,0", "0,0,0,0,0,0", " 3."}};
  for (const auto& c : cases) {
    const SessionResult result =
        testing::replay(typed({c.first, c.second}) + command("*", "1", "2") + "3" + enter);
    // unanswered is used here to cut the trailing blank of " 3. h(x) = ", because slot rows are
    // read without theirs.
    EXPECT_EQ(slot_row(result, 3), unanswered(c.stored)) << c.first << " times " << c.second;
  }
}

TEST(CommandSessionTest, SlashClosingTheRefusalStartsTheDivisionAtOnce) {
  const std::string refused = typed({"1,0,0,0,0,1", "1,0,0,0,-1"}) + command("*", "1", "2");
  // The "/" both closes the refusal and starts the division; the next answers go straight to its
  // operand prompts.
  const SessionResult divided = testing::replay(refused + "/" + "1" + enter + "2" + enter);
  // The division starts on a freshly drawn main screen, "/" between the
  // brackets, and none of the refusal is left.
  EXPECT_EQ(slot_row(divided, 1), " 1. f(x) = x^5 + 1");
  EXPECT_EQ(row(divided, 15), "Commands Accepted:  = + - * / [/]");
  EXPECT_EQ(row(divided, 16), "Enter the number of the dividend:  1");
  EXPECT_EQ(row(divided, 17), "Enter the number of the divisor:  2");
  EXPECT_EQ(row(divided, 18), "");
  EXPECT_EQ(row(divided, 19), "The quotient is:");
  // (x^5 + 1) / (x^4 - 1) is x with the remainder x + 1, of degree 3.
  EXPECT_EQ(row(divided, 20), "      + x + 1");
  EXPECT_EQ(row(divided, 21), "x + " + fraction_line(10));
  EXPECT_EQ(row(divided, 22), std::string(5, ' ') + "x^4 - 1");
  EXPECT_EQ(row(divided, 23), "");
  EXPECT_EQ(row(divided, 24), fraction_notice);

  // Other keys, command keys among them, just close the message: the brackets are empty and no
  // operand prompt appears.
  for (const char* other : {"*", "+", " "}) {
    const SessionResult back = testing::replay(refused + other);
    EXPECT_EQ(row(back, 15), "Commands Accepted:  = + - * / [ ]") << other;
    EXPECT_EQ(row(back, 16), "") << other;
  }
}

TEST(CommandSessionTest, DivisionWithRemainderCentresTheNumeratorOverTheDivisor) {
  const SessionResult result = testing::replay(typed({"1,0,1", "1,-1"}) + command("/", "1", "2"));
  EXPECT_EQ(row(result, 16), "Enter the number of the dividend:  1");
  EXPECT_EQ(row(result, 17), "Enter the number of the divisor:  2");
  EXPECT_EQ(row(result, 19), "The quotient is:");
  // The quotient and its plus take columns 1 to 8 and the line starts at 9, so the divisor starts
  // at 10 and the single digit at 10 + 4 / 2 = 12.
  EXPECT_EQ(row(result, 20), "           2");
  EXPECT_EQ(row(result, 21), "x + 1 + " + fraction_line(7));
  EXPECT_EQ(row(result, 22), "         x - 1");
  EXPECT_EQ(row(result, 23), "");
  EXPECT_EQ(row(result, 24), fraction_notice);
  // With a fraction the prompt takes row 25, where the main screen has its line of help keys.
  EXPECT_EQ(row(result, 25), unanswered(quotient_question));
  expect_cursor(result, 25, static_cast<int>(quotient_question.size()) + 1);
}

TEST(CommandSessionTest, DivisionWithRemainderTakesTheEvenColumnForAHalf) {
  const SessionResult result =
      testing::replay(typed({"1,0,0,0", "1,0,1"}) + command("/", "1", "2"));
  // "-x" is 5 characters narrower than the divisor below it: 6 + 5 / 2 = 8.5 goes to the even
  // column 8, after seven blanks.
  EXPECT_EQ(row(result, 20), "       -x");
  EXPECT_EQ(row(result, 21), "x + " + fraction_line(9));
  EXPECT_EQ(row(result, 22), "     x^2 + 1");
  EXPECT_EQ(row(result, 24), fraction_notice);
}

TEST(CommandSessionTest, ExactDivisionAsksOnRow22) {
  const SessionResult result = testing::replay(typed({"1,0,-1", "1,-1"}) + command("/", "1", "2"));
  EXPECT_EQ(row(result, 20), "x + 1");
  EXPECT_EQ(row(result, 21), "");
  EXPECT_EQ(row(result, 22), unanswered(quotient_question));
  EXPECT_EQ(row(result, 24), "");
  // Without a fraction the dialogue stays on row 22, so the help line at the bottom is left
  // standing.
  EXPECT_EQ(row(result, 25), "F1 - Help                              Esc - Quit");
  expect_cursor(result, 22, static_cast<int>(quotient_question.size()) + 1);
}

TEST(CommandSessionTest, QuotientIsStoredAsItsFifteenDigits) {
  const SessionResult result =
      testing::replay(typed({"1,1", "3,3"}) + command("/", "1", "2") + "2" + enter);
  // The slot list shows five digits, but the slot holds the value of all fifteen, as the table
  // checks below confirm.
  EXPECT_EQ(slot_row(result, 2), " 2. g(x) = .33333");
  EXPECT_EQ(result.table.slot(2).polynomial.degree, 0);
  EXPECT_EQ(result.table.slot(2).polynomial.at_power(0), text_to_number(".333333333333333"));
}

// A quotient beyond the range of typed text is shown and stored as itself.
TEST(CommandSessionTest, QuotientOfHugeCoefficientsIsShownAndStoredAsItself) {
  // The table is filled directly and passed to replay as its starting point, so these coefficients
  // do not go through the reading of typed text.
  PolynomialTable table;
  // Slot 1 has an x term and needs its degree set; the divisor in slot 2 is the constant 1, so its
  // constant term is enough.
  table.slot(1).polynomial.degree = 1;
  table.slot(1).polynomial.at_power(1) = 1.1e4932L;
  table.slot(1).polynomial.at_power(0) = 2e-4935L;
  table.slot(2).polynomial.at_power(0) = 1;
  const std::string keys = command("/", "1", "2");
  const SessionResult shown = testing::replay(keys, table);
  EXPECT_EQ(row(shown, 20), "1.1E+4932x + 2E-4935");
  const SessionResult stored = testing::replay(keys + "3" + enter, table);
  // No letters were set in the prepared table, yet the result is h: slots 1 and 2 have received f
  // and g by then.
  EXPECT_EQ(slot_row(stored, 3), " 3. h(x) = 1.1E+4932x + 2E-4935");
  EXPECT_EQ(number_to_text(stored.table.slot(3).polynomial.at_power(1)), " 1.1E+4932");
  EXPECT_EQ(number_to_text(stored.table.slot(3).polynomial.at_power(0)), " 2E-4935");
}

TEST(CommandSessionTest, StoringTheQuotientAfterAFractionAsksOnRow25) {
  const std::string divided = typed({"1,0,1", "1,-1"}) + command("/", "1", "2");
  // 11 is out of range, so the question is put again on the same row and the refused answer must
  // be gone from it.
  const SessionResult again = testing::replay(divided + "11" + enter);
  EXPECT_EQ(row(again, 24), fraction_notice);
  EXPECT_EQ(row(again, 25), unanswered(quotient_question));  // asked again on a blanked row
  EXPECT_EQ(row(again, 23), "");                             // nothing scrolled

  const SessionResult stored = testing::replay(divided + "11" + enter + "1" + enter);
  // Only the quotient x + 1 is stored; the remainder 2 is dropped, as the notice says.
  EXPECT_EQ(slot_row(stored, 1), " 1. f(x) = x + 1");
  EXPECT_EQ(slot_row(stored, 2), " 2. g(x) = x - 1");
}

TEST(CommandSessionTest, DivisionByZeroIsRefused) {
  const std::string setup = typed({"1,0,1", "0,0,0"});
  // 0, the empty answer and 11 all select the work slot, 5 is an empty slot, and slot 2 holds
  // three zero coefficients. All five divisors are zero and must be refused alike.
  for (const char* divisor : {"0", "", "11", "5", "2"}) {
    const SessionResult refused = testing::replay(setup + command("/", "1", divisor));
    EXPECT_EQ(row(refused, 19), "Cannot divide by zero") << divisor;
    EXPECT_EQ(row(refused, 20), "Press any key") << divisor;
    EXPECT_EQ(row(refused, 21), "") << divisor;
    expect_cursor(refused, 21, 1);
    // Here the "/" serves as the key that closes the message, and both slots must read as they did
    // before.
    const SessionResult after = testing::replay(setup + command("/", "1", divisor) + "/");
    EXPECT_EQ(row(after, 19), "") << divisor;
    EXPECT_EQ(slot_row(after, 1), " 1. f(x) = x^2 + 1");
    // Three zero coefficients are not an empty slot: it keeps its letter g and shows no terms.
    EXPECT_EQ(slot_row(after, 2), " 2. g(x) =");
  }
}

TEST(CommandSessionTest, DivisorWithALeadingZeroDividesByItsTrueDegree) {
  const SessionResult result = testing::replay(typed({"1,0,1", "0,1,-1"}) + command("/", "1", "2"));
  EXPECT_EQ(row(result, 20), std::string(13, ' ') + "2");  // 10 + 7 / 2 = 13.5 gives 14
  EXPECT_EQ(row(result, 21), "x + 1 + " + fraction_line(10));
  EXPECT_EQ(row(result, 22), std::string(9, ' ') + " + x - 1");  // as the slot list shows it
}

TEST(CommandSessionTest, QuotientReplacesTheDivisorWhenStoredThere) {
  // The divisor slot is overwritten by the quotient: (2x + 4) / 2 = x + 2. The freed letter g is
  // the first one available and goes back to slot 2.
  const SessionResult result =
      testing::replay(typed({"2,4", "2"}) + command("/", "1", "2") + "2" + enter);
  EXPECT_EQ(slot_row(result, 1), " 1. f(x) = 2x + 4");
  EXPECT_EQ(slot_row(result, 2), " 2. g(x) = x + 2");
}

}  // namespace
}  // namespace tarvesto
