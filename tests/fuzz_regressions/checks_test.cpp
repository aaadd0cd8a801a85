// The fuzzer's checks must fail on the faults they stand for, or a clean
// fuzz run proves nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/session.h"
#include "console/keys.h"
#include "main_screen_checks.h"
#include "screen_bounds_checks.h"
#include "screen_snapshot.h"
#include "support/logged_replay.h"
#include "table_checks.h"

namespace tarvesto::fuzz {
namespace {

/// A packed table with f in slot 1 and g in slot 2, as condense_table
/// leaves it.
PolynomialTable two_stored() {
  // Every later breakage starts from this table, so it must satisfy the invariants by itself. Slot
  // 1 is stored through a nonzero constant, slot 2 through its degree of 1 although its
  // coefficients are left at zero. The ten letters each occur once, either in a slot or in the
  // pool.
  PolynomialTable table;
  table.slot(1).polynomial.at_power(0) = 1;
  table.slot(1).letter = 'f';
  table.slot(2).polynomial.degree = 1;
  table.slot(2).letter = 'g';
  table.letter_pool = "hjklmnpq";
  return table;
}

// A breakage edits a fresh copy of the valid table in place. The expected text is compared with
// the first fault alone, so a breakage should disturb one invariant and keep the letters accounted
// for unless they are its subject.
struct BrokenTable {
  const char* name;
  std::function<void(PolynomialTable&)> breakage;
  const char* fault_mentions;

  friend void PrintTo(const BrokenTable& c, std::ostream* out) { *out << c.name; }
};

class TableChecksTest : public ::testing::TestWithParam<BrokenTable> {};

TEST(TableChecksTest, PackedTablesPass) {
  // A default table is the state before anything is stored: it has no letters in slots and must
  // pass as well.
  EXPECT_TRUE(find_table_faults(PolynomialTable{}).empty());
  EXPECT_TRUE(find_table_faults(two_stored()).empty());
}

// Starting from a table known to pass ties the report to the breakage. The ASSERT is needed
// because front() on an empty vector is undefined behaviour.
TEST_P(TableChecksTest, EachBrokenInvariantIsReported) {
  PolynomialTable table = two_stored();
  GetParam().breakage(table);
  const std::vector<std::string> faults = find_table_faults(table);
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults.front().find(GetParam().fault_mentions), std::string::npos) << faults.front();
}

// The letter cases come in pairs of too many and too few. Giving slot 2 the letter f leaves f held
// twice and g not at all, and the test expects f to be named first. A letter both in a slot and in
// the pool also counts as held twice.
INSTANTIATE_TEST_SUITE_P(
    Breakages, TableChecksTest,
    ::testing::Values(
        BrokenTable{"WorkSlotHoldsAResult",
                    [](auto& broken) { broken.slot(0).polynomial.at_power(0) = 3; },
                    "work slot is not empty"},
        BrokenTable{"WorkSlotHoldsALetter",
                    [](auto& broken) {
                      // The letter h is taken out of the pool as it goes into slot 0, so it still
                      // occurs once and the misplaced letter is the only thing wrong.
                      broken.slot(0).letter = 'h';
                      broken.letter_pool = "jklmnpq";
                    },
                    "work slot holds a letter"},
        BrokenTable{"GapBelowAStoredSlot",
                    [](auto& broken) {
                      // Slot 3 stays empty while slot 4 gets a degree and a letter of its own,
                      // which breaks just the packing from slot 1 upwards.
                      broken.slot(4).polynomial.degree = 2;
                      broken.slot(4).letter = 'h';
                      broken.letter_pool = "jklmnpq";
                    },
                    "slot 4 is stored above the empty slot 3"},
        BrokenTable{"EmptySlotKeepsItsLetter",
                    [](auto& broken) {
                      // The slot keeps a polynomial of zero with degree 0, so a letter is the one
                      // thing that tells it from a properly empty slot.
                      broken.slot(3).letter = 'h';
                      broken.letter_pool = "jklmnpq";
                    },
                    "empty slot 3 holds a letter"},
        BrokenTable{"StoredSlotWithoutLetter",
                    [](auto& broken) {
                      // The g goes back into the pool; otherwise it would be missing from the
                      // table as well as from the slot.
                      broken.slot(2).letter = '\0';
                      broken.letter_pool += 'g';
                    },
                    "stored slot 2 has no letter"},
        BrokenTable{"LetterHeldTwice", [](auto& broken) { broken.slot(2).letter = 'f'; },
                    "letter f is held 2 times"},
        BrokenTable{"LetterBothHeldAndFree", [](auto& broken) { broken.letter_pool += 'f'; },
                    "letter f is held 2 times"},
        BrokenTable{"LetterLost", [](auto& broken) { broken.letter_pool = "jklmnpq"; },
                    "letter h is held 0 times"},
        BrokenTable{"ForeignLetter",
                    [](auto& broken) {
                      // The letter i is not one of the ten in use, and 105 is its character code.
                      // Returning g to the pool keeps the ten proper letters complete.
                      broken.slot(2).letter = 'i';
                      broken.letter_pool += 'g';
                    },
                    "letter code 105"},
        BrokenTable{"DegreeLeftAtMinusOne",
                    [](auto& broken) { broken.slot(0).polynomial.degree = -1; },
                    "work slot is not empty"},
        BrokenTable{"DegreeAboveEight", [](auto& broken) { broken.slot(1).polynomial.degree = 9; },
                    "slot 1 has degree 9"},
        BrokenTable{"InfinityStored",
                    [](auto& broken) { broken.slot(2).polynomial.at_power(1) = HUGE_VALL; },
                    "slot 2 holds a coefficient of x^1 that is not finite"},
        BrokenTable{"NotANumberStored",
                    [](auto& broken) { broken.slot(1).polynomial.at_power(0) = std::nanl(""); },
                    "slot 1 holds a coefficient of x^0 that is not finite"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(OrderChecksTest, OnlyAReorderingOfSharedLettersIsReported) {
  const PolynomialTable before = two_stored();
  // Only g occurs in both tables, and a single shared letter has no order to break. The erased f
  // is returned to the pool as a real erasure would do.
  PolynomialTable erased_first = before;  // f erased, g moved down
  erased_first.slot(1) = before.slot(2);
  erased_first.slot(2) = Slot{};
  erased_first.letter_pool += 'f';
  EXPECT_TRUE(find_order_faults(before, erased_first).empty());

  PolynomialTable swapped = before;
  // Whole slots are swapped, letters included, so the table is still packed and complete. Only a
  // comparison with the earlier table can tell that the order changed.
  std::swap(swapped.slot(1), swapped.slot(2));
  const auto faults = find_order_faults(before, swapped);
  ASSERT_EQ(faults.size(), 1U);
  EXPECT_NE(faults[0].find("fg became gf"), std::string::npos) << faults[0];
}

/// The screen and table of a real run, waiting at the main screen.
SessionResult waiting_with_two_stored() { return testing::replay("=1\r1\r=2\r2,0\r"); }

TEST(MainScreenChecksTest, TheRealMainScreenIsRecognisedAndPasses) {
  const SessionResult result = waiting_with_two_stored();
  const ScreenSnapshot screen = take_snapshot(result.screen);
  // Recognition comes first: the fault check is meaningful only for a screen that is waiting for a
  // command.
  ASSERT_TRUE(is_waiting_for_command(screen));
  EXPECT_TRUE(find_main_screen_faults(screen, result.table).empty());
}

// The scripts stop at the slot question, an empty list, the help page, a half-typed list, and the
// first and second operand of a calculation. The last one squares a polynomial of degree 5; degree
// 10 is above the limit of 8, so the session is not back at the main screen.
TEST(MainScreenChecksTest, DialoguesAndTheHelpPageAreNotTakenForIt) {
  const std::vector<std::string> scripts = {
      "=",        "=1\r",        std::string(keys::f1),     "=1\r1,2,",
      "=1\r1\r+", "=1\r1\r/1\r", "=1\r1,2,3,4,5,6\r*1\r1\r"};
  for (const std::string& script : scripts) {
    EXPECT_FALSE(is_waiting_for_command(take_snapshot(testing::replay(script).screen))) << script;
  }
}

TEST(MainScreenChecksTest, ScreenThatDisagreesWithTheTableIsReported) {
  SessionResult result = waiting_with_two_stored();
  // The screen is left alone and copies of the table are altered, so the two disagree in one
  // chosen point at a time.
  PolynomialTable full = result.table;  // slot 10 full: "=" must not be offered
  full.slot(10).polynomial.at_power(0) = 7;
  EXPECT_FALSE(find_main_screen_faults(take_snapshot(result.screen), full).empty());

  PolynomialTable renamed = result.table;
  // The screen still shows g in slot 2. Row 15 does not depend on letters, so exactly one fault is
  // expected.
  renamed.slot(2).letter = 'h';
  const auto faults = find_main_screen_faults(take_snapshot(result.screen), renamed);
  ASSERT_EQ(faults.size(), 1U);
  EXPECT_NE(faults[0].find("slot 2"), std::string::npos) << faults[0];

  // Column 32 is where the main screen waits. This changes the screen itself, so it has to come
  // after the comparisons that need the real one.
  result.screen.set_cursor(15, 30);
  EXPECT_FALSE(find_main_screen_faults(take_snapshot(result.screen), result.table).empty());
}

struct OfferCase {
  const char* name;
  int stored;
  // The text between the two blanks after the colon and "[", including its own closing blank.
  const char* offered;

  friend void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }
};

class MainScreenOfferTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(MainScreenOfferTest, TheRealOfferPassesAndAnotherTablesIsReported) {
  std::string keys;
  // Stores each slot's own number as a constant: slot 3 is filled by "=3", Enter, "3", Enter. For
  // a count of 0 no keys are sent and the start screen is judged.
  for (int slot = 1; slot <= GetParam().stored; ++slot) {
    keys += "=" + std::to_string(slot) + "\r" + std::to_string(slot) + "\r";
  }
  const SessionResult result = testing::replay(keys);
  const ScreenSnapshot screen = take_snapshot(result.screen);
  ASSERT_TRUE(is_waiting_for_command(screen));
  EXPECT_EQ(screen.row(15), std::string("Commands Accepted:  ") + GetParam().offered + "[ ]");
  EXPECT_TRUE(find_main_screen_faults(screen, result.table).empty());

  // The same screen judged against a table of one polynomial more or less.
  PolynomialTable other = result.table;
  // A full table loses slot 10; otherwise the first empty slot is filled. Either way the altered
  // table stays packed.
  const int changed = GetParam().stored == last_slot ? last_slot : GetParam().stored + 1;
  // Slot 10 of the full table holds the constant 10, so clearing the coefficient at x^0 is enough
  // to empty it.
  other.slot(changed).polynomial.at_power(0) = is_empty(other.slot(changed)) ? 1 : 0;
  // This asks again after the coefficient has changed, so a slot just filled gets a letter and one
  // just emptied loses it. Setting the letter before the coefficient would reverse the two.
  other.slot(changed).letter = is_empty(other.slot(changed)) ? '\0' : 'z';
  // The offer changes only at the ends: from 0 to 1 the arithmetic commands appear, between 9 and
  // 10 "=" comes or goes. From 1 to 2 it stays the same, so no row 15 fault may be reported there.
  const bool offer_differs = GetParam().stored == 0 || GetParam().stored >= last_slot - 1;
  bool row_15_reported = false;
  for (const std::string& fault : find_main_screen_faults(screen, other)) {
    // The altered slot also disagrees with its own row, so the list of faults is not enough by
    // itself; only those about row 15 count here.
    row_15_reported = row_15_reported || fault.starts_with("row 15");
  }
  EXPECT_EQ(row_15_reported, offer_differs);
}

INSTANTIATE_TEST_SUITE_P(Counts, MainScreenOfferTest,
                         ::testing::Values(OfferCase{"Empty", 0, "= "},
                                           OfferCase{"One", 1, "= + - * / "},
                                           OfferCase{"Nine", 9, "= + - * / "},
                                           OfferCase{"Full", 10, "+ - * / "}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// Row 25, column 80 is the last valid position and must not count. The four others each pass one
// edge: below, left, above and right, through set_cursor as well as set_cell.
TEST(ScreenBoundsTest, EveryPositionOffTheScreenIsCounted) {
  Screen screen;
  screen.set_cursor(25, 80);
  screen.set_cell(1, 1, 'x');
  EXPECT_EQ(screen.clamped_positions(), 0);
  screen.set_cursor(26, 1);
  screen.set_cursor(1, 0);
  screen.set_cell(0, 5, 'x');
  screen.set_cell(3, 81, 'x');
  EXPECT_EQ(screen.clamped_positions(), 4);
}

// The states are the untouched start, the main screen with two polynomials, a finished sum, and a
// division of x^2 + 1 by x - 1, which also has a remainder of 2 to show.
TEST(ScreenBoundsChecksTest, RealScreensInEveryStatePass) {
  for (const char* keys :
       {"", "=1\r1\r=2\r2,0\r", "=1\r1\r+1\r1\r", "=1\r1,0,1\r=2\r1,-1\r/1\r2\r"}) {
    EXPECT_TRUE(find_screen_bounds_faults(testing::replay(keys).screen).empty()) << keys;
  }
}

TEST(ScreenBoundsChecksTest, ScreenThatScrolledIsReported) {
  SessionResult result = waiting_with_two_stored();
  result.screen.set_cursor(24, 1);
  // Moving on from row 24 scrolls the text, since row 25 keeps the key help. The scroll may upset
  // other rows too, so the test asks for at least one fault and looks at the first.
  result.screen.next_line();
  const auto faults = find_screen_bounds_faults(result.screen);
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults[0].find("scrolled 1 times"), std::string::npos) << faults[0];
}

TEST(ScreenBoundsChecksTest, TextOnRow2IsReported) {
  SessionResult result = waiting_with_two_stored();
  // A single stray character on an otherwise real screen; the report has to name the column where
  // the text begins.
  result.screen.set_cell(2, 17, '+');
  const auto faults = find_screen_bounds_faults(result.screen);
  ASSERT_EQ(faults.size(), 1U);
  EXPECT_NE(faults[0].find("row 2 holds text from column 17"), std::string::npos) << faults[0];
}

}  // namespace
}  // namespace tarvesto::fuzz
