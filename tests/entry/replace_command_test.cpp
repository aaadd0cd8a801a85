// The "=" command driven by keys from the main screen, as a user types it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/logged_replay.h"
#include "support/screen_test.h"

namespace tarvesto {
namespace {

using testing::backspace;
using testing::enter;
using testing::f1;
using testing::row;
using testing::slot_row;

constexpr std::string_view coefficient_prompt = "Enter the coefficients, separated by commas:";

/// Row 16 with the slot question and what stands after it.
std::string slot_question(const std::string& answer) {
  // Two blanks follow the colon, so the 46-character question ends at column 48 and the answer
  // starts in column 49. The cursor checks on row 16 rest on this: column 49 for an empty answer,
  // 50 after one digit.
  return "Enter the number of the polynomial to replace:  " + answer;
}

/// The keys of one whole replace command: "=", the slot answer, the list.
std::string replace(const std::string& answer, const std::string& list) {
  // An empty answer or list contributes no keys and leaves just its Enter, which is how tests send
  // an empty reply. The slot answer must be one that opens the editor, or the list keys would go
  // to whatever screen is waiting instead.
  return "=" + answer + enter + list + enter;
}

/// Stores the lists into slots 1, 2, 3 ... of an empty table.
std::string store(std::initializer_list<const char*> lists) {
  // The slots are numbered in list order: two lists "1" and "2" give "=1", Enter, "1", Enter,
  // "=2", Enter, "2", Enter. Ten lists fill the table, after which the main screen no longer
  // offers "=", so a longer list would not be stored this way.
  std::string keys;
  int slot = 1;
  for (const char* list : lists) {
    keys += replace(std::to_string(slot++), list);
  }
  return keys;
}

void expect_cursor(const SessionResult& result, int row, int column) {
  EXPECT_EQ(result.screen.cursor_row(), row);
  EXPECT_EQ(result.screen.cursor_column(), column);
  EXPECT_TRUE(result.screen.cursor_visible());
}

// One case serves two tests. The first stops with the editor open and compares the line being
// typed, the second sends Enter and compares the stored result, so the keys must not contain the
// closing Enter.
struct TypedListCase {
  const char* name;
  const char* keys;
  const char* line;
  const char* stored;  // the slot row of the main screen afterwards
};

// Makes googletest print the case name in failure messages in place of raw pointer members.
void PrintTo(const TypedListCase& c, std::ostream* os) { *os << c.name; }

class TypedListTest : public ::testing::TestWithParam<TypedListCase> {};

// Ends the keys before the closing Enter, so row 18 still shows the line as the editor has
// corrected it. The bracketed "=" on row 15 stands for the running command and replaces the list
// of offered commands.
TEST_P(TypedListTest, KeysGiveTheLineOnRow18) {
  const SessionResult result = testing::replay("=1" + enter + GetParam().keys);
  EXPECT_EQ(row(result, 15), "Commands Accepted:  = [=]");
  EXPECT_EQ(row(result, 16), slot_question("1"));
  EXPECT_EQ(row(result, 17), coefficient_prompt);
  EXPECT_EQ(row(result, 18), GetParam().line);
  // The cursor stands one column past the last character: "1,-2,0,3.50" has 11, so column 12 is
  // expected. This holds only for lines shorter than a screen row; wrapped lines have their own
  // tests below.
  expect_cursor(result, 18, static_cast<int>(std::string(GetParam().line).size()) + 1);
}

TEST_P(TypedListTest, EnterShowsThePolynomialOnTheMainScreen) {
  const SessionResult result = testing::replay(replace("1", GetParam().keys));
  EXPECT_EQ(slot_row(result, 1), GetParam().stored);
  EXPECT_EQ(row(result, 18), "");
  // Column 32 is the blank between the brackets: 18 characters of "Commands Accepted:", two blanks
  // and ten of "= + - * / " put "[" in column 31. A cursor there means the main screen is waiting
  // for a command again.
  expect_cursor(result, 15, 32);
}

// The cases show when the line is tidied. A comma fills an empty field with 0 and strips trailing
// zeros, so "2.500," becomes "2.5,", while the field still open keeps "3.50". In ",\b3,1" the
// comma makes "0,", the backspace reopens that field, and the 3 takes the place of the filled
// zero. A leading zero field is kept, so "0,5" has degree 1 and its constant prints as " + 5" with
// nothing before it.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedListTest,
    ::testing::Values(TypedListCase{"FullList", "1,-2,,3.50", "1,-2,0,3.50",
                                    " 1. f(x) = x^3 - 2x^2 + 3.5"},
                      TypedListCase{"PointFirst", ".5", "0.5", " 1. f(x) = .5"},
                      TypedListCase{"MinusPoint", "-.5", "-.5", " 1. f(x) = -.5"},
                      TypedListCase{"LeadingZeros", "007", "7", " 1. f(x) = 7"},
                      TypedListCase{"SecondPoint", "1.2.3", "1.23", " 1. f(x) = 1.23"},
                      TypedListCase{"ClosedWithZeros", "2.500,", "2.5,", " 1. f(x) = 2.5x"},
                      TypedListCase{"LeadingZeroField", "0,5", "0,5", " 1. f(x) =  + 5"},
                      TypedListCase{"ReopenedFilledZero", ",\b3,1", "3,1", " 1. f(x) = 3x + 1"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Erasing slot 1 leaves g and h in slots 1 and 2, each with its own letter, and puts f back among
// the free ones. The second run answers 5 with just two polynomials stored, so the new one lands
// in slot 3 and gets f, not the unused j.
TEST(LetterTest, ErasingTheFirstOfThreeMovesTheOthersDownAndFreesItsLetter) {
  const std::string keys = store({"1", "2", "3"}) + replace("1", "");
  SessionResult result = testing::replay(keys);
  EXPECT_EQ(slot_row(result, 1), " 1. g(x) = 2");
  EXPECT_EQ(slot_row(result, 2), " 2. h(x) = 3");
  EXPECT_EQ(slot_row(result, 3), " 3.");
  result = testing::replay(keys + replace("5", "4"));
  EXPECT_EQ(slot_row(result, 3), " 3. f(x) = 4");
}

TEST(LetterTest, PolynomialTypedBeyondTheStoredOnesMovesDown) {
  const SessionResult result = testing::replay(store({"1", "2", "3"}) + replace("7", "1,2,3"));
  EXPECT_EQ(slot_row(result, 4), " 4. j(x) = x^2 + 2x + 3");
  // Slot 7, the one the user named, must be empty too: the polynomial is moved to slot 4, not
  // copied there.
  for (int slot = 5; slot <= last_slot; ++slot) {
    EXPECT_TRUE(is_empty(result.table.slot(slot))) << "slot " << slot;
  }
}

TEST(LetterTest, ReplacingKeepsTheLetterEvenWhenASmallerOneIsFree) {
  // After the erasure f is free while slots 1 and 2 hold g and h.
  const std::string keys = store({"1", "2", "3"}) + replace("1", "");
  // Both replacements go to occupied slots, so neither may draw a new letter. If a replacement
  // were handled as an erasure followed by a store, f would turn up in one of the rows and be
  // missing from the pool.
  const SessionResult result = testing::replay(keys + replace("2", "9,8") + replace("1", "-1"));
  EXPECT_EQ(slot_row(result, 1), " 1. g(x) = -1");
  EXPECT_EQ(slot_row(result, 2), " 2. h(x) = 9x + 8");
  EXPECT_NE(result.table.letter_pool.find('f'), std::string::npos);
}

class ErasingListTest : public ::testing::TestWithParam<const char*> {};

// A single field worth zero erases, whether it is empty, a lone sign or a zero with decimals. Slot
// 2 is filled beforehand so that the erasure is seen twice: 3 moves up with its letter g, and slot
// 2 becomes empty.
TEST_P(ErasingListTest, ListOfValueZeroErasesThePolynomial) {
  const SessionResult result = testing::replay(store({"1,2", "3"}) + replace("1", GetParam()));
  EXPECT_EQ(slot_row(result, 1), " 1. g(x) = 3");
  EXPECT_EQ(slot_row(result, 2), " 2.");
}

INSTANTIATE_TEST_SUITE_P(Lists, ErasingListTest, ::testing::Values("", "0", "0.", "-", "0.000"));

// A second field makes the degree 1, and that alone makes the slot count as stored although both
// coefficients are zero. The arithmetic commands on row 15 confirm it, as an empty table offers
// nothing but "=".
TEST(LetterTest, ZeroCommaZeroIsStoredWithNoTerms) {
  const SessionResult result = testing::replay(store({"0,0"}));
  EXPECT_EQ(slot_row(result, 1), " 1. f(x) =");  // "f(x) = " with its blank trimmed
  EXPECT_EQ(result.table.slot(1).polynomial.degree, 1);
  EXPECT_EQ(row(result, 15), "Commands Accepted:  = + - * / [ ]");
}

class ReaskedAnswerTest : public ::testing::TestWithParam<const char*> {};

// The first run stops after the refused answer to look at the blanked row. The second goes on with
// "1" and no new "=", which proves that the command itself is still running and takes the next
// answer.
TEST_P(ReaskedAnswerTest, QuestionIsAskedAgainOnABlankedRow) {
  const std::string answer = GetParam();
  SessionResult result = testing::replay("=" + answer + enter);
  EXPECT_EQ(row(result, 16), "Enter the number of the polynomial to replace:");
  EXPECT_EQ(row(result, 17), "");
  expect_cursor(result, 16, 49);

  result = testing::replay("=" + answer + enter + "1" + enter + "5" + enter);
  EXPECT_EQ(slot_row(result, 1), " 1. f(x) = 5");
}

// 10.5 and -0.5 would round to 10 and 0, which are both accepted answers, so these cases require
// the range to be judged before rounding. "1e3" is read with its exponent as 1000.
INSTANTIATE_TEST_SUITE_P(Answers, ReaskedAnswerTest,
                         ::testing::Values("11", "10.5", "-1", "-0.5", "1e3"));

// The refused answer is longer than the new one on purpose: if the row were not blanked, 2345
// would still stand behind the 7.
TEST(SlotQuestionTest, ReaskedRowShowsOnlyTheAnswerBeingRead) {
  const SessionResult result = testing::replay("=12345" + enter + "7");
  EXPECT_EQ(row(result, 16), slot_question("7"));
  expect_cursor(result, 16, 50);
}

class EndingAnswerTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EndingAnswerTest, AnswerOfZeroEndsTheCommandWithTheTableUnchanged) {
  const SessionResult result = testing::replay(store({"5"}) + "=" + GetParam() + enter);
  EXPECT_EQ(slot_row(result, 1), " 1. f(x) = 5");
  EXPECT_EQ(row(result, 16), "");
  EXPECT_EQ(row(result, 17), "");
  expect_cursor(result, 15, 32);
}

// Text that does not begin with a number counts as 0, so "x3" ends the command and does not select
// slot 3.
INSTANTIATE_TEST_SUITE_P(Answers, EndingAnswerTest,
                         ::testing::Values("", "0", "abc", "0.0", "-0", "x3"));

struct RoundingCase {
  const char* answer;
  int slot;

  friend void PrintTo(const RoundingCase& c, std::ostream* out) {
    *out << "answer " << c.answer << " selects slot " << c.slot;
  }
};

class RoundingTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundingTest, HalfAnswersGoToTheEvenSlot) {
  // Slots 1 to 4 hold their own numbers as constants, so the 9 shows which slot the answer
  // selected and the other three rows show that nothing else changed.
  const SessionResult result =
      testing::replay(store({"1", "2", "3", "4"}) + replace(GetParam().answer, "9"));
  for (int slot = 1; slot <= 4; ++slot) {
    const int value = slot == GetParam().slot ? 9 : slot;
    // The sum starts with a std::string, so the char taken from "fghj" is appended as a letter.
    // For the answer 2.5, row 2 must read " 2. g(x) = 9" and row 4 " 4. j(x) = 4".
    EXPECT_EQ(slot_row(result, slot), " " + std::to_string(slot) + ". " + "fghj"[slot - 1] +
                                          "(x) = " + std::to_string(value));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, RoundingTest,
                         ::testing::Values(RoundingCase{"2.5", 2}, RoundingCase{"3.5", 4},
                                           RoundingCase{"1.5", 2}, RoundingCase{"3.49", 3}));

TEST(SlotQuestionTest, AnswerUpToOneHalfEndsTheCommandLikeZero) {
  for (const char* answer : {"0.5", "0.01"}) {
    // The editor never opens: the key after Enter is already a main-screen key.
    const SessionResult result = testing::replay(store({"1"}) + "=" + answer + enter + "5");
    // Had the editor opened, row 17 would hold the coefficient prompt and the 5 would be part of a
    // list. As a main-screen key the 5 is no command and changes nothing.
    EXPECT_EQ(row(result, 16), "") << answer;
    EXPECT_EQ(row(result, 17), "") << answer;
    EXPECT_EQ(row(result, 15), "Commands Accepted:  = + - * / [ ]") << answer;
    EXPECT_EQ(slot_row(result, 1), " 1. f(x) = 1") << answer;
    EXPECT_EQ(slot_row(result, 2), " 2.") << answer;
  }
}

TEST(SlotQuestionTest, SlotTenIsAcceptedOnAFullTable) {
  std::string keys = store({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  SessionResult result = testing::replay(keys);
  // Without this the rest would prove little: if "=" were still offered on a full table, the way
  // through the help page would not be needed.
  ASSERT_EQ(row(result, 15), "Commands Accepted:  + - * / [ ]");
  // Only the key that closes the help page can start the command now.
  result = testing::replay(keys + f1 + replace("10", "7,0"));
  // Slot 10 keeps q, the tenth letter in use (i and o are skipped), and its two-digit number takes
  // the place of the leading blank of the other rows.
  EXPECT_EQ(slot_row(result, 10), "10. q(x) = 7x");
  EXPECT_EQ(slot_row(result, 9), " 9. p(x) = 9");
}

/// A row of the entry line filled with the digit 1.
std::string ones_row() { return std::string(Screen::columns, '1'); }

// 165 digits are two rows of 80 and 5 more, so the cursor ends in column 6 of row 20.
TEST(LongLineTest, LineWrapsOntoTheNextRows) {
  const SessionResult result = testing::replay("=1" + enter + std::string(165, '1'));
  EXPECT_EQ(row(result, 18), ones_row());
  EXPECT_EQ(row(result, 19), ones_row());
  EXPECT_EQ(row(result, 20), "11111");
  expect_cursor(result, 20, 6);
}

// The 81st digit stands alone on row 19. The first backspace removes it, the second must step back
// to column 80 of row 18, leaving 79 digits.
TEST(LongLineTest, BackspaceBlanksAcrossTheRowBoundary) {
  const SessionResult result =
      testing::replay("=1" + enter + std::string(81, '1') + backspace + backspace);
  EXPECT_EQ(row(result, 18), std::string(79, '1'));
  EXPECT_EQ(row(result, 19), "");
  expect_cursor(result, 18, 80);
}

TEST(LongLineTest, CleanUpBlanksAcrossTheRowBoundary) {
  // The second zero stands in column 1 of row 19.
  const std::string keys = "=1" + enter + std::string(78, '1') + ".00,";
  SessionResult result = testing::replay(keys);
  EXPECT_EQ(row(result, 18), std::string(78, '1') + ",");
  EXPECT_EQ(row(result, 19), "");
  expect_cursor(result, 18, 80);
  // Finishing the list shows that the stored text was shortened along with the screen: the comma
  // still separates two fields, giving degree 1 and the constant 5.
  result = testing::replay(keys + "5" + enter);
  EXPECT_EQ(result.table.slot(1).polynomial.degree, 1);
  EXPECT_EQ(result.table.slot(1).polynomial.at_power(0), 5);
}

// Rows 18 to 24 hold 7 * 80 = 560 characters, so the last 40 digits and the comma are dropped. The
// cursor stays on the last cell, as no free one follows, and the title on row 1 would be gone if
// the screen had scrolled.
TEST(LongLineTest, LineEndsAtRow24AndNeverScrolls) {
  const std::string keys = "=1" + enter + std::string(600, '1') + ",";
  SessionResult result = testing::replay(keys);
  EXPECT_EQ(row(result, 1), "Tarvesto");
  EXPECT_EQ(row(result, 16), slot_question("1"));
  EXPECT_EQ(row(result, 17), coefficient_prompt);
  for (int line_row = 18; line_row <= 24; ++line_row) {
    EXPECT_EQ(row(result, line_row), ones_row()) << "row " << line_row;
  }
  EXPECT_EQ(row(result, 25), "F1 - Help" + std::string(30, ' ') + "Esc - Quit");
  expect_cursor(result, 24, 80);
  EXPECT_EQ(result.screen.clamped_positions(), 0);

  // Backspace frees the last cell for one more key.
  result = testing::replay(keys + backspace + "2");
  EXPECT_EQ(row(result, 24), std::string(79, '1') + "2");
  result = testing::replay(keys + backspace + "2" + enter);
  // Degree 0 shows that the dropped comma never reached the list. The 560 digits have their first
  // at 10^559, hence the exponent, and the display cuts the rest to six digits.
  EXPECT_EQ(result.table.slot(1).polynomial.degree, 0);
  EXPECT_EQ(slot_row(result, 1), " 1. f(x) = 1.11111E+559");
}

}  // namespace
}  // namespace tarvesto
