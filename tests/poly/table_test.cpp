/*
 * Exercises the rules by which a table of ten slots stays packed and named. Storing, copying and
 * clearing may leave gaps, unnamed polynomials or letters on empty slots; condense_table then
 * moves filled slots down in order, returns unused letters to the pool and names what has no
 * letter. The tests therefore change slots first, condense next and look at the result last. A
 * long random run checks the same rules after each step.
 */
#include "poly/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace tarvesto {
namespace {

Polynomial constant(Real value) {
  Polynomial polynomial;
  polynomial.at_power(0) = value;
  return polynomial;
}

/// A polynomial typed into a slot: the slot keeps its letter.
void store_constant(PolynomialTable& table, int slot, Real value) {
  table.slot(slot).polynomial = constant(value);
}

std::string letters(const PolynomialTable& table) {
  std::string result;
  for (int slot = 1; slot <= last_slot; ++slot) {
    // A dot marks a slot without a letter, so the position in the string is the slot number minus
    // one.
    result += table.slot(slot).letter == '\0' ? '.' : table.slot(slot).letter;
  }
  return result;
}

std::string sorted(std::string text) {
  std::sort(text.begin(), text.end());
  return text;
}

TEST(PolynomialTest, EmptinessLooksAtDegreeAndConstantOnly) {
  Polynomial polynomial;
  EXPECT_TRUE(is_empty(polynomial));
  // Negative zero compares equal to zero, so it must count as empty too.
  polynomial.at_power(0) = -0.0L;
  EXPECT_TRUE(is_empty(polynomial));
  polynomial.at_power(0) = 5;
  EXPECT_FALSE(is_empty(polynomial));
  polynomial.at_power(0) = 0;
  polynomial.degree = 2;
  EXPECT_FALSE(is_empty(polynomial));
  EXPECT_FALSE(is_empty(Slot{polynomial, 'f'}));
}

TEST(PolynomialTest, TrueDegreePassesOverLeadingZeros) {
  Polynomial polynomial;
  polynomial.degree = 5;
  // With no nonzero coefficient the result is -1, which at_true_degree raises to 0 so that the
  // polynomial keeps a usable degree.
  EXPECT_EQ(true_degree(polynomial), -1);
  EXPECT_EQ(at_true_degree(polynomial).degree, 0);
  polynomial.at_power(2) = -0.5L;
  EXPECT_EQ(true_degree(polynomial), 2);
  EXPECT_EQ(at_true_degree(polynomial).degree, 2);
  EXPECT_EQ(at_true_degree(polynomial).at_power(2), -0.5L);
}

TEST(TableTest, ClearSlotKeepsTheLetter) {
  PolynomialTable table;
  table.slot(3) = {constant(4), 'h'};
  // A degree of 2 would keep the slot filled whatever its constant, so clearing has to reset the
  // degree as well.
  table.slot(3).polynomial.degree = 2;
  clear_slot(table, 3);
  EXPECT_TRUE(is_empty(table.slot(3)));
  EXPECT_EQ(table.slot(3).letter, 'h');
}

TEST(TableTest, CopyIntoASlotGivesItTheValueAndFreesItsLetter) {
  PolynomialTable table;
  table.letter_pool = "jk";
  Polynomial value;
  value.degree = 1;
  value.at_power(1) = 2;
  value.at_power(0) = 3;
  table.slot(2).letter = 'g';
  copy_slot(table, value, 2);
  EXPECT_EQ(table.slot(2).polynomial.degree, 1);
  EXPECT_EQ(table.slot(2).polynomial.at_power(1), 2);
  EXPECT_EQ(table.slot(2).polynomial.at_power(0), 3);
  EXPECT_EQ(table.slot(2).letter, '\0');
  // The freed letter goes to the end of the pool, which is not kept in alphabetical order.
  EXPECT_EQ(table.letter_pool, "jkg");
}

TEST(CondenseTest, NewPolynomialsAreNamedInLetterOrder) {
  PolynomialTable table;
  for (int slot = 1; slot <= last_slot; ++slot) {
    store_constant(table, slot, slot);
  }
  condense_table(table);
  // There are exactly as many letters as slots, so a full table uses up the pool. The letters i
  // and o are not among them.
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
  EXPECT_EQ(table.slot(1).polynomial.at_power(0), 2);
  EXPECT_EQ(table.slot(2).polynomial.at_power(0), 3);
  // The f stayed on the cleared slot until condensing put it at the end of the pool. The next
  // polynomial still gets f, so naming must search for the smallest letter and not take the first.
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
  EXPECT_EQ(table.slot(4).polynomial.at_power(0), 7);
  EXPECT_TRUE(is_empty(table.slot(7)));
}

TEST(CondenseTest, StoredResultKeepsItsLetterUnlessASmallerOneIsFree) {
  PolynomialTable table;
  for (int slot = 1; slot <= 3; ++slot) {
    store_constant(table, slot, slot);
  }
  condense_table(table);  // f g h
  // Copying frees h while the pool holds only later letters, so condensing hands h straight back
  // to slot 3.
  copy_slot(table, constant(42), 3);
  condense_table(table);
  EXPECT_EQ(letters(table), "fgh.......");

  clear_slot(table, 1);   // frees f
  condense_table(table);  // g h
  // Now the pool holds f from the cleared slot as well as the freed h, and the smaller f wins.
  // Letters therefore need not ascend with the slot numbers.
  copy_slot(table, constant(43), 2);
  condense_table(table);
  EXPECT_EQ(letters(table), "gf........");
}

TEST(CondenseTest, AllZeroPolynomialOfDegreeTwoKeepsItsPlace) {
  PolynomialTable table;
  // Degree 2 is enough to make the slot count as filled, so it is named f and is not closed up as
  // a gap.
  table.slot(1).polynomial.degree = 2;
  store_constant(table, 2, 5);
  condense_table(table);
  EXPECT_EQ(letters(table), "fg........");
  EXPECT_EQ(table.slot(1).polynomial.degree, 2);
}

/// No letter is held twice, at any moment.
void expect_letters_held_once(const PolynomialTable& table) {
  std::string held;
  // Starts at slot 0, unlike the loops over stored polynomials, so that a letter left there is
  // found too.
  for (int slot = 0; slot <= last_slot; ++slot) {
    if (table.slot(slot).letter != '\0') {
      held += table.slot(slot).letter;
    }
  }
  // The set drops repeats: "fgf" gives two members against three characters and fails.
  ASSERT_EQ(std::set<char>(held.begin(), held.end()).size(), held.size()) << held;
}

/// Checks the invariants that hold after every condense.
void expect_condensed(const PolynomialTable& table) {
  ASSERT_TRUE(is_empty(table.slot(work_slot)));
  ASSERT_EQ(table.slot(work_slot).letter, '\0');
  int stored = 0;
  // The bound is tested first, so the loop does not read past the last slot when all are filled.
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
  // Held and free letters together must be the full set, so this catches a lost letter as well as
  // a doubled one. Both sides are sorted because the pool order depends on what was freed when.
  ASSERT_EQ(sorted(held + table.letter_pool), sorted(all_letters));
}

TEST(CondenseTest, RandomSlotChangesKeepTheInvariantsAndTheOrder) {
  // The fixed seed repeats the same run, so a reported step can be reached again with the same
  // standard library.
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> slot_number(1, last_slot);
  std::uniform_int_distribution<int> action(0, 3);
  PolynomialTable table;
  // Starts at 1 and only grows, so no stored constant is zero, which would make its slot empty,
  // and no two are alike.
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
        copy_slot(table, constant(next_value++), std::max(slot, 1));
        break;
      default: {  // a stored zero polynomial of higher degree
        Polynomial zeros;
        zeros.degree = 3;
        copy_slot(table, zeros, std::max(slot, 1));
        break;
      }
    }
    // A fatal assertion only leaves the helper it stands in; this wrapper ends the test as well.
    // The check comes before condensing because letters must be unique between the steps too.
    ASSERT_NO_FATAL_FAILURE(expect_letters_held_once(table)) << "step " << step;
    std::vector<Real> before;
    for (int s = 1; s <= last_slot; ++s) {
      if (!is_empty(table.slot(s))) {
        // Adding the degree tells the zero polynomials apart from empty slots: degree 3 with
        // constant 0 gives 3000.
        before.push_back(table.slot(s).polynomial.at_power(0) +
                         1000 * table.slot(s).polynomial.degree);
      }
    }
    condense_table(table);
    ASSERT_NO_FATAL_FAILURE(expect_condensed(table)) << "step " << step;
    for (std::size_t i = 0; i < before.size(); ++i) {
      // Gaps were skipped while collecting, so entry i must now stand in slot i + 1: polynomials
      // from slots 2 and 5 end up in slots 1 and 2.
      const Polynomial& p = table.slot(static_cast<int>(i) + 1).polynomial;
      ASSERT_EQ(p.at_power(0) + 1000 * p.degree, before[i]) << "order changed at step " << step;
    }
  }
}

}  // namespace
}  // namespace tarvesto
