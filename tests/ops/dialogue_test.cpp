// The shared operand and store dialogue, driven directly on a prepared table.
#include "ops/dialogue.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "command_fixture.h"
#include "ops/add_subtract.h"
#include "ops/multiply.h"

namespace tarvesto {
namespace {

using testing::CommandTest;
using testing::expect_same_polynomial;
using testing::polynomial;

// The prompt with its two closing blanks, after which the typed answer stands on the same row.
constexpr std::string_view store_question =
    "Enter the number of the polynomial to replace (nothing to trash):  ";

struct AnswerCase {
  Real answer;
  int slot;
};

// The range is tested on the value read, before rounding, as at every other
// prompt: 10.4 lies above 10 although it would round to 10.
TEST(OperandSlotTest, AnswersOutsideZeroToTenSelectTheWorkSlot) {
  // Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, 3.5 gives 4 and 9.5
  // gives 10.
  const AnswerCase cases[] = {{-0.3L, 0}, {-1, 0},   {0, 0},     {0.5L, 0},  {1.5L, 2},
                              {2.5L, 2},  {3.5L, 4}, {9.5L, 10}, {10, 10},   {10.4L, 0},
                              {10.5L, 0}, {11, 0},   {1e30L, 0}, {-1e30L, 0}};
  for (const AnswerCase& c : cases) {
    EXPECT_EQ(operand_slot(c.answer), c.slot) << static_cast<double>(c.answer);
  }
}

using DialogueTest = CommandTest;

TEST_F(DialogueTest, BothOperandPromptsAreAskedOnRows16And17) {
  // A Command returns nothing, so the lambda hands its answer out through this captured variable.
  std::optional<OperandSlots> slots;
  run(
      [&](Console& console, PolynomialTable& table) {
        slots = ask_operand_slots(console, table, "First:  ", "Second:  ");
      },
      "10\r3 apples\r");
  ASSERT_TRUE(slots.has_value());
  EXPECT_EQ(slots->first, 10);
  EXPECT_EQ(slots->second, 3);
  EXPECT_EQ(row(16), "First:  10");
  EXPECT_EQ(row(17), "Second:  3 apples");
  // The Enter after the second answer leaves the cursor on the row below it.
  EXPECT_EQ(screen_.cursor_row(), 18);
}

struct OperandCase {
  const char* keys;
  std::optional<std::pair<int, int>> slots;  ///< nothing: the questions were withdrawn
};

// f, g and h are stored; j names nothing, so it reads as text, as 0.
TEST_F(DialogueTest, OperandsAreNamedByNumberOrLetterAndEscOnAnEmptyAnswerWithdraws) {
  // Two characters such as "ff" or "g " are no letter name and read as 0. The first Esc clears a
  // typed answer and the second, now on an empty one, withdraws. The literal "12\x1b" is split
  // from "3\r4\r" because a hex escape takes in every hex digit that follows it.
  const std::vector<OperandCase> cases = {
      {"f\rg\r", std::pair{1, 2}},
      {"H\rF\r", std::pair{3, 1}},
      {"j\r2\r", std::pair{0, 2}},
      {"ff\rg \r", std::pair{0, 0}},
      {"\x1b", std::nullopt},
      {"1\r\x1b", std::nullopt},
      {"12\x1b\x1b", std::nullopt},
      {"12\x1b"
       "3\r4\r",
       std::pair{3, 4}},
      {"2\r5\x1b"
       "g\r",
       std::pair{2, 2}},
  };
  store({"7", "8", "9"});
  for (const OperandCase& c : cases) {
    std::optional<OperandSlots> slots;
    run(
        [&](Console& console, PolynomialTable& table) {
          slots = ask_operand_slots(console, table, "First:  ", "Second:  ");
        },
        c.keys);
    // This has to be an ASSERT: it stops the test on a mismatch, so the dereference of c.slots
    // below happens only when both sides hold a pair.
    ASSERT_EQ(slots.has_value(), c.slots.has_value()) << c.keys;
    if (slots) {
      EXPECT_EQ(std::pair(slots->first, slots->second), *c.slots) << c.keys;
    }
  }
}

// The key script is empty, so showing a result must not wait for a key.
TEST_F(DialogueTest, ResultHeaderOnRow19AndTermsOnRow20) {
  run([](Console& console,
         PolynomialTable&) { show_result(console, polynomial("1,-2,0,3.5"), "The sum is:"); },
      "");
  EXPECT_EQ(row(19), "The sum is:");
  EXPECT_EQ(row(20), "x^3 - 2x^2 + 3.5");
  EXPECT_EQ(row(21), "");
}

// Zero can stand for "nothing stored" because the work slot is never a target of the store
// dialogue.
struct StoreCase {
  const char* name;
  const char* keys;
  int stored_into;  // 0: nothing stored
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

// CommandTest already derives from the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class StoreResultTest : public CommandTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreResultTest, AnswerDecidesWhereTheResultGoes) {
  store({"7", "8"});
  // Taken after store() has condensed the table, so that any later difference comes from the
  // dialogue.
  const PolynomialTable before = table_;
  run([](Console& console,
         PolynomialTable& table) { store_result(console, table, polynomial("1,2"), 22); },
      GetParam().keys);
  for (int slot = 0; slot <= last_slot; ++slot) {
    // The test for the work slot is needed because stored_into is 0 when the result is discarded;
    // without it those cases would expect the result in slot 0.
    const Polynomial& expected = slot != work_slot && slot == GetParam().stored_into
                                     ? polynomial("1,2")
                                     : before.slot(slot).polynomial;
    expect_same_polynomial(table_.slot(slot).polynomial, expected);
  }
  // Storing leaves the slot unnamed, even where it held a letter before; condense_table hands out
  // the letters afterwards.
  if (GetParam().stored_into != 0) {
    EXPECT_EQ(table_.slot(GetParam().stored_into).letter, '\0');
  }
  // The cursor ends one row below the prompt however often the question was repeated, as a repeat
  // does not move down.
  EXPECT_EQ(screen_.cursor_row(), 23);
}

// Unlike an operand, an answer out of range is asked again: "10.4" is refused and the following 2
// is taken. An answer that reads as 0, such as a word or 0.5 after rounding, discards. Only f and
// g are in use here, so h names nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, StoreResultTest,
    ::testing::Values(
        StoreCase{"EnterDiscards", "\r", 0}, StoreCase{"WordDiscards", "abc\r", 0},
        StoreCase{"ZeroDiscards", "0\r", 0}, StoreCase{"HalfRoundsToTheWorkSlot", "0.5\r", 0},
        StoreCase{"NumberThenWords", "3 apples\r", 3}, StoreCase{"IntoAnOccupiedSlot", "1\r", 1},
        StoreCase{"NineAndAHalfIsTen", "9.5\r", 10},
        StoreCase{"TenPointFourAskedAgain", "10.4\r2\r", 2},
        StoreCase{"OutOfRangeAskedAgain", "-1\r10.3\r11\r12.5\r3\r", 3},
        StoreCase{"HexNumber", "&H2\r", 2}, StoreCase{"LetterOfAStoredPolynomial", "g\r", 2},
        StoreCase{"UpperCaseLetter", "F\r", 1},
        StoreCase{"LetterThatNamesNothingDiscards", "h\r", 0},
        StoreCase{"TwoLettersDiscard", "fg\r", 0},
        StoreCase{"EscClearsTheAnswer",
                  "3\x1b"
                  "2\r",
                  2}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(DialogueTest, EscOnAnEmptyStoreAnswerDiscardsTheResult) {
  // Esc ends the dialogue on an empty answer, whether nothing was typed, a first Esc cleared the
  // 4, or the refused 11 led to a new question.
  for (const char* keys : {"\x1b", "4\x1b\x1b", "11\r\x1b"}) {
    store({"7", "8"});
    const PolynomialTable before = table_;
    run([](Console& console,
           PolynomialTable& table) { store_result(console, table, polynomial("1,2"), 22); },
        keys);
    for (int slot = 0; slot <= last_slot; ++slot) {
      expect_same_polynomial(table_.slot(slot).polynomial, before.slot(slot).polynomial);
    }
  }
}

// 11 and -1 are both refused, so the question is written three times before 4 is accepted.
TEST_F(DialogueTest, StorePromptIsRewrittenInPlaceUntilAnswered) {
  run([](Console& console,
         PolynomialTable& table) { store_result(console, table, polynomial("5"), 22); },
      "11\r-1\r4\r");
  // Only the start of the row is compared, since the accepted 4 follows the prompt.
  EXPECT_EQ(row(22).substr(0, store_question.size()), store_question);
  EXPECT_EQ(row(23), "");  // each asking starts again at row 22
  expect_same_polynomial(table_.slot(4).polynomial, polynomial("5"));
}

// Slot 1 loses f when it is overwritten. Slot 2 still holds g, so condensing gives f to slot 1
// again and the other name does not shift.
TEST_F(DialogueTest, StoringGivesTheOldLetterBackToThePool) {
  store({"7", "8"});
  run([](Console& console,
         PolynomialTable& table) { store_result(console, table, polynomial("1,2"), 22); },
      "1\r");
  EXPECT_EQ(table_.slot(1).letter, '\0');
  condense_table(table_);
  EXPECT_EQ(table_.slot(1).letter, 'f');
  EXPECT_EQ(table_.slot(2).letter, 'g');
}

// The work slot as an operand is the zero polynomial in either place, even
// though the first operand has already been read when the second is.
struct WorkSlotCase {
  const char* name;
  std::optional<Key> (*command)(Console&, PolynomialTable&);
  const char* operands;
  const char* result;
};

void PrintTo(const WorkSlotCase& c, std::ostream* os) { *os << c.name; }

class WorkSlotOperandTest : public CommandTest,
                            public ::testing::WithParamInterface<WorkSlotCase> {};

// The added "5\r" answers the store question, so the result is read back from slot 5, which starts
// empty.
TEST_P(WorkSlotOperandTest, ActsAsTheZeroPolynomial) {
  store({"1,0,1"});
  run(GetParam().command, std::string(GetParam().operands) + "5\r");
  expect_same_polynomial(table_.slot(5).polynomial, polynomial(GetParam().result));
}

// The operands reach the work slot by 0, by an empty answer and by values outside 0 to 10, such as
// 11, -2 and 10.5. A product keeps the sum of the degrees, so x^2 + 1 times zero is "0,0,0" of
// degree 2, not "0". In SubtractEmptySlotFirst slot 5 is both an operand and the target.
INSTANTIATE_TEST_SUITE_P(
    Commands, WorkSlotOperandTest,
    ::testing::Values(WorkSlotCase{"AddWorkSecond", add_command, "1\r0\r", "1,0,1"},
                      WorkSlotCase{"AddWorkFirst", add_command, "0\r1\r", "1,0,1"},
                      WorkSlotCase{"AddEmptyAnswers", add_command, "\r\r", "0"},
                      WorkSlotCase{"SubtractWorkSecond", subtract_command, "1\r11\r", "1,0,1"},
                      WorkSlotCase{"SubtractWorkFirst", subtract_command, "-2\r1\r", "-1,0,-1"},
                      WorkSlotCase{"SubtractEmptySlotFirst", subtract_command, "5\r1\r", "-1,0,-1"},
                      WorkSlotCase{"MultiplyWorkSecond", multiply_command, "1\r0\r", "0,0,0"},
                      WorkSlotCase{"MultiplyWorkFirst", multiply_command, "10.5\r1\r", "0,0,0"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

constexpr Real largest = std::numeric_limits<Real>::max();

struct RangeCase {
  const char* name;
  std::optional<Key> (*command)(Console&, PolynomialTable&);
  Real first;   // constant term of slot 1; slot 1 is largest x + first
  Real second;  // constant term of slot 2; slot 2 is largest x + second
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class OutOfRangeTest : public CommandTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(OutOfRangeTest, IsReportedAndLeavesTheTableAsItWas) {
  // The lists only set degree 1 and name the slots; the coefficients are then overwritten in place
  // with the exact limits of Real.
  store({"1,0", "1,0"});
  table_.slot(1).polynomial.at_power(1) = largest;
  table_.slot(1).polynomial.at_power(0) = GetParam().first;
  table_.slot(2).polynomial.at_power(1) = largest;
  table_.slot(2).polynomial.at_power(0) = GetParam().second;
  const PolynomialTable before = table_;
  // The last blank is the key that closes the message.
  run(GetParam().command, "1\r2\r ");
  EXPECT_EQ(row(19), "The result is out of range");
  EXPECT_EQ(row(20), "Press any key");
  // Rows 21 and 22 stay blank because the store question is not asked for a result that cannot be
  // stored.
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(row(22), "");
  for (int slot = 0; slot <= last_slot; ++slot) {
    expect_same_polynomial(table_.slot(slot).polynomial, before.slot(slot).polynomial);
  }
}

// Adding overflows in the x term, largest + largest. In the difference the x terms cancel and the
// constant, largest - (-largest), overflows. The last product has the x term largest * -largest +
// largest * largest, minus infinity plus infinity, which is NaN, so a check for infinity alone
// would not do for that term.
INSTANTIATE_TEST_SUITE_P(Commands, OutOfRangeTest,
                         ::testing::Values(RangeCase{"SumOverflows", add_command, 1, 2},
                                           RangeCase{"DifferenceOverflows", subtract_command,
                                                     largest, -largest},
                                           RangeCase{"ProductOverflows", multiply_command, 1, 1},
                                           RangeCase{"ProductOfInfinitiesCancelsToNaN",
                                                     multiply_command, largest, -largest}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(DialogueTest, KeyClosingTheOutOfRangeMessageIsNoCommand) {
  store({"1E4000"});
  // Starts as a real key, so that an empty value afterwards can only come from the command's
  // return.
  std::optional<Key> key = Key::of('*');
  // 1E4000 squared would be 1E8000, so the message appears. The slash that closes it must be
  // swallowed and not returned as the next command.
  run([&](Console& console, PolynomialTable& table) { key = multiply_command(console, table); },
      "1\r1\r/");
  EXPECT_EQ(row(19), "The result is out of range");
  EXPECT_EQ(key, std::nullopt);
}

}  // namespace
}  // namespace tarvesto
