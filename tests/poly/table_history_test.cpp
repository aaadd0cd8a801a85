/*
 * Checks how two tables are compared and how the undo history hands tables back. The caller keeps
 * the table now shown: it records that table just before a change and then replaces its own copy,
 * while undo and redo swap the copy in place for the nearest stored level. The tests play this
 * caller with tables of plain constants, whose values tell the steps apart.
 */
#include "poly/table_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tarvesto {
namespace {

/// A condensed table of constants, one slot each, lettered in order.
PolynomialTable constants(const std::vector<Real>& values) {
  PolynomialTable table;
  int number = 1;
  for (const Real value : values) {
    Slot& slot = table.slot(number++);
    slot.polynomial.at_power(0) = value;
    // The increment above has already moved number on, hence the 2: slot 1 takes all_letters[0].
    // The letter then leaves the pool, so that none is both in use and free.
    slot.letter = all_letters[number - 2];
    table.letter_pool.erase(table.letter_pool.find(slot.letter), 1);
  }
  return table;
}

TEST(SameTableTest, TellsTablesApartByEveryBitAndLetterButNotByThePoolsOrder) {
  const PolynomialTable table = constants({1, 2});
  PolynomialTable negative_zero = table;
  negative_zero.slot(2).polynomial.at_power(0) = 0;
  PolynomialTable positive_zero = negative_zero;
  // positive_zero was copied while the value was +0, so these two tables differ in a single sign
  // bit, which == on the values would not see.
  negative_zero.slot(2).polynomial.at_power(0) = -0.0L;
  PolynomialTable lettered = table;
  lettered.slot(2).letter = 'q';
  PolynomialTable degree = table;
  degree.slot(1).polynomial.degree = 1;
  PolynomialTable next_value = table;
  // The nearest value above 1, so a comparison with any tolerance would fail here.
  next_value.slot(1).polynomial.at_power(0) =
      std::nextafter(Real{1}, std::numeric_limits<Real>::infinity());
  PolynomialTable pool = table;
  pool.letter_pool = std::string(pool.letter_pool.rbegin(), pool.letter_pool.rend());

  EXPECT_TRUE(is_same_table(table, table));
  EXPECT_TRUE(is_same_table(table, pool));
  EXPECT_FALSE(is_same_table(negative_zero, positive_zero));
  for (const PolynomialTable& other : {lettered, degree, next_value, negative_zero}) {
    EXPECT_FALSE(is_same_table(table, other));
  }
}

TEST(TableHistoryTest, UndoAndRedoTradeTheTableShownForTheNearestLevel) {
  const std::vector<PolynomialTable> tables = {constants({}), constants({1}), constants({1, 2}),
                                               constants({3, 2})};
  const std::vector<ChangeCommand> commands = {'=', '+', '/'};
  TableHistory history;
  PolynomialTable shown = tables[0];
  for (std::size_t k = 0; k < commands.size(); ++k) {
    // Recorded before shown is replaced, so level k holds tables[k] while undo finds tables[k + 1]
    // in shown.
    history.record(shown, commands[k]);
    shown = tables[k + 1];
  }
  // k is tested before it is decremented: the body sees 2, 1, 0, and the unsigned index never
  // wraps inside it.
  for (std::size_t k = commands.size(); k-- > 0;) {
    const std::optional<HistoryStep> step = history.undo(shown);
    ASSERT_TRUE(step.has_value()) << k;
    EXPECT_EQ(step->command, commands[k]);
    EXPECT_TRUE(is_same_table(step->before, tables[k]));
    EXPECT_TRUE(is_same_table(step->after, tables[k + 1]));
    EXPECT_TRUE(is_same_table(shown, tables[k])) << k;
  }
  // With no level left, undo returns nothing and must leave shown as it was.
  EXPECT_FALSE(history.undo(shown).has_value());
  EXPECT_TRUE(is_same_table(shown, tables[0]));
  for (std::size_t k = 0; k < commands.size(); ++k) {
    const std::optional<HistoryStep> step = history.redo(shown);
    ASSERT_TRUE(step.has_value()) << k;
    EXPECT_EQ(step->command, commands[k]);
    EXPECT_TRUE(is_same_table(step->before, tables[k]));
    EXPECT_TRUE(is_same_table(shown, tables[k + 1])) << k;
  }
  EXPECT_FALSE(history.redo(shown).has_value());
  EXPECT_TRUE(is_same_table(shown, tables[3]));
}

TEST(TableHistoryTest, ANewChangeAfterAnUndoDropsTheLevelsToRedo) {
  TableHistory history;
  PolynomialTable shown = constants({1});
  history.record(constants({}), '=');
  history.record(shown, '=');
  shown = constants({1, 2});
  ASSERT_TRUE(history.undo(shown).has_value());
  ASSERT_TRUE(history.undo(shown).has_value());
  EXPECT_EQ(history.redo_levels().size(), 2U);
  // Both changes are undone by now, so shown is the empty table, and that is what the last undo
  // below must bring back.
  history.record(shown, '*');
  shown = constants({5});
  EXPECT_TRUE(history.redo_levels().empty());
  EXPECT_FALSE(history.redo(shown).has_value());
  EXPECT_TRUE(is_same_table(shown, constants({5})));
  ASSERT_TRUE(history.undo(shown).has_value());
  EXPECT_TRUE(is_same_table(shown, constants({})));
}

TEST(TableHistoryTest, KeepsAHundredLevelsAndDropsTheOldestBeyond) {
  TableHistory history;
  PolynomialTable shown = constants({0.5L});
  constexpr int changes = 150;
  for (int k = 1; k <= changes; ++k) {
    history.record(shown, '=');
    shown = constants({static_cast<Real>(k)});
  }
  EXPECT_EQ(history.size(), TableHistory::default_level_limit);
  // Change k records the constant k - 1 (0.5 for the first), so the newest hundred of 150 levels
  // hold 149 down to 50.
  for (int k = changes - 1; k >= changes - 100; --k) {
    ASSERT_TRUE(history.undo(shown).has_value()) << k;
    EXPECT_TRUE(is_same_table(shown, constants({static_cast<Real>(k)}))) << k;
  }
  EXPECT_FALSE(history.undo(shown).has_value());
  EXPECT_EQ(history.redo_levels().size(), 100U);
}

TEST(TableHistoryTest, AHistoryAssignedBeyondItsLimitKeepsTheNewestLevels) {
  TableHistory history(3);
  // Two levels to undo and two to redo make four against a limit of 3. The limit counts both lists
  // together, and the level dropped is the front of the undo list, its oldest.
  history.assign({{constants({1}), '='}, {constants({2}), '+'}},
                 {{constants({4}), '-'}, {constants({5}), '*'}});
  ASSERT_EQ(history.undo_levels().size(), 1U);
  EXPECT_EQ(history.undo_levels().front().command, '+');
  ASSERT_EQ(history.redo_levels().size(), 2U);
  EXPECT_EQ(history.redo_levels().back().command, '*');
  TableHistory undo_only(2);
  undo_only.assign({{constants({1}), '='}, {constants({2}), '+'}, {constants({3}), '-'}}, {});
  ASSERT_EQ(undo_only.undo_levels().size(), 2U);
  EXPECT_EQ(undo_only.undo_levels().front().command, '+');
}

}  // namespace
}  // namespace tarvesto
