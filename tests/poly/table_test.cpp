#include "poly/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace tarvesto {
namespace {

void store_constant(PolynomialTable& table, int slot, Real value) {
  table.slot(slot).degree = 0;
  table.slot(slot).at_power(0) = value;
}

std::string letters(const PolynomialTable& table) {
  std::string result;
  for (int slot = 1; slot <= last_slot; ++slot) {
    result += table.slot(slot).letter == '\0' ? '.' : table.slot(slot).letter;
  }
  return result;
}

std::string sorted(std::string text) {
  std::sort(text.begin(), text.end());
  return text;
}

TEST(SlotTest, EmptinessLooksAtDegreeAndConstantOnly) {
  Slot slot;
  EXPECT_TRUE(is_empty(slot));
  slot.at_power(0) = -0.0L;
  EXPECT_TRUE(is_empty(slot));
  slot.at_power(0) = 5;
  EXPECT_FALSE(is_empty(slot));
  slot.at_power(0) = 0;
  slot.degree = 2;
  EXPECT_FALSE(is_empty(slot));
}

TEST(TableTest, ClearSlotKeepsLetterAndHigherCoefficients) {
  PolynomialTable table;
  Slot& slot = table.slot(3);
  slot.degree = 2;
  slot.coefficients = {0, 0, 0, 0, 0, 0, 4, 5, 6};
  slot.letter = 'h';
  clear_slot(table, 3);
  EXPECT_TRUE(is_empty(slot));
  EXPECT_EQ(slot.letter, 'h');
  EXPECT_EQ(slot.at_power(2), 4);
}

TEST(TableTest, CopyIntoUserSlotFreesOldLetterAndTakesTheSources) {
  PolynomialTable table;
  table.letter_pool = "jk";
  table.slot(0).degree = 1;
  table.slot(0).at_power(1) = 2;
  table.slot(0).at_power(0) = 3;
  table.slot(2).letter = 'g';
  copy_slot(table, 0, 2);
  EXPECT_EQ(table.slot(2).degree, 1);
  EXPECT_EQ(table.slot(2).at_power(1), 2);
  EXPECT_EQ(table.slot(2).letter, '\0');
  EXPECT_EQ(table.letter_pool, "jkg");
}

TEST(TableTest, CopyIntoWorkSlotNeverGivesItALetter) {
  PolynomialTable table;
  store_constant(table, 1, 9);
  table.slot(1).letter = 'f';
  table.letter_pool = "ghjklmnpq";
  copy_slot(table, 1, 0);
  EXPECT_EQ(table.slot(0).letter, '\0');
  EXPECT_EQ(table.slot(0).at_power(0), 9);
  EXPECT_EQ(table.slot(1).letter, 'f');
  EXPECT_EQ(table.letter_pool, "ghjklmnpq");
}

TEST(CondenseTest, NewPolynomialsAreNamedInLetterOrder) {
  PolynomialTable table;
  for (int slot = 1; slot <= last_slot; ++slot) {
    store_constant(table, slot, slot);
  }
  condense_table(table);
  EXPECT_EQ(letters(table), "fghjklmnpq");
  EXPECT_EQ(table.letter_pool, "");
}

TEST(CondenseTest, ErasingFirstSlotMovesTheOthersDownWithTheirLetters) {
  PolynomialTable table;
  for (int slot = 1; slot <= 3; ++slot) {
    store_constant(table, slot, slot);
  }
  condense_table(table);
  clear_slot(table, 1);
  condense_table(table);
  EXPECT_EQ(letters(table), "gh........");
  EXPECT_EQ(table.slot(1).at_power(0), 2);
  EXPECT_EQ(table.slot(2).at_power(0), 3);
  EXPECT_EQ(table.letter_pool, "jklmnpqf");
  store_constant(table, 3, 7);
  condense_table(table);
  EXPECT_EQ(letters(table), "ghf.......");
}

TEST(CondenseTest, PolynomialBeyondAGapMovesDownAndTakesSmallestFreeLetter) {
  PolynomialTable table;
  for (int slot = 1; slot <= 3; ++slot) {
    store_constant(table, slot, slot);
  }
  condense_table(table);
  store_constant(table, 7, 7);
  condense_table(table);
  EXPECT_EQ(letters(table), "fghj......");
  EXPECT_EQ(table.slot(4).at_power(0), 7);
  EXPECT_TRUE(is_empty(table.slot(7)));
}

TEST(CondenseTest, StoredResultKeepsItsLetterUnlessASmallerOneIsFree) {
  PolynomialTable table;
  for (int slot = 1; slot <= 3; ++slot) {
    store_constant(table, slot, slot);
  }
  condense_table(table);  // f g h
  store_constant(table, 0, 42);
  copy_slot(table, 0, 3);
  condense_table(table);
  EXPECT_EQ(letters(table), "fgh.......");

  clear_slot(table, 1);   // frees f
  condense_table(table);  // g h
  store_constant(table, 0, 43);
  copy_slot(table, 0, 2);
  condense_table(table);
  EXPECT_EQ(letters(table), "gf........");
}

TEST(CondenseTest, AllZeroPolynomialOfDegreeTwoKeepsItsPlace) {
  PolynomialTable table;
  table.slot(1).degree = 2;
  store_constant(table, 2, 5);
  condense_table(table);
  EXPECT_EQ(letters(table), "fg........");
  EXPECT_EQ(table.slot(1).degree, 2);
}

TEST(CondenseTest, WorkSlotIsClearedAndNeverShown) {
  PolynomialTable table;
  store_constant(table, 0, 3);
  condense_table(table);
  EXPECT_TRUE(is_empty(table.slot(0)));
  EXPECT_EQ(letters(table), "..........");
}

/// Checks the invariants that hold after every condense.
void expect_condensed(const PolynomialTable& table) {
  ASSERT_TRUE(is_empty(table.slot(work_slot)));
  ASSERT_EQ(table.slot(work_slot).letter, '\0');
  int stored = 0;
  while (stored < last_slot && !is_empty(table.slot(stored + 1))) {
    ++stored;
  }
  std::string held;
  for (int slot = 1; slot <= last_slot; ++slot) {
    const Slot& s = table.slot(slot);
    if (slot <= stored) {
      ASSERT_NE(s.letter, '\0') << "slot " << slot;
      held += s.letter;
    } else {
      ASSERT_TRUE(is_empty(s)) << "gap before slot " << slot;
      ASSERT_EQ(s.letter, '\0') << "slot " << slot;
    }
  }
  ASSERT_EQ(std::set<char>(held.begin(), held.end()).size(), held.size()) << held;
  ASSERT_EQ(sorted(held + table.letter_pool), sorted(all_letters));
}

TEST(CondenseTest, RandomSlotChangesKeepTheInvariantsAndTheOrder) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> slot_number(0, last_slot);
  std::uniform_int_distribution<int> action(0, 3);
  PolynomialTable table;
  Real next_value = 1;
  for (int step = 0; step < 20000; ++step) {
    const int slot = slot_number(random);
    switch (action(random)) {
      case 0:  // a polynomial typed into any slot
        store_constant(table, slot, next_value++);
        break;
      case 1:  // an erase
        clear_slot(table, slot);
        break;
      case 2:  // a stored result
        store_constant(table, 0, next_value++);
        copy_slot(table, 0, std::max(slot, 1));
        break;
      default:  // a stored zero polynomial of higher degree
        table.slot(0).degree = 3;
        copy_slot(table, 0, std::max(slot, 1));
        break;
    }
    std::vector<Real> before;
    for (int s = 1; s <= last_slot; ++s) {
      if (!is_empty(table.slot(s))) {
        before.push_back(table.slot(s).at_power(0) + 1000 * table.slot(s).degree);
      }
    }
    condense_table(table);
    ASSERT_NO_FATAL_FAILURE(expect_condensed(table)) << "step " << step;
    for (std::size_t i = 0; i < before.size(); ++i) {
      const Slot& s = table.slot(static_cast<int>(i) + 1);
      ASSERT_EQ(s.at_power(0) + 1000 * s.degree, before[i]) << "order changed at step " << step;
    }
  }
}

}  // namespace
}  // namespace tarvesto
