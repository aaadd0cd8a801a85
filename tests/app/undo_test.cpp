// Undo and redo on the main screen: after each u and U the table is the one
// shown before, bit for bit, over every kind of change, and the message row
// says what was taken back or made again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/undo_command.h"
#include "poly/table_text.h"
#include "support/logged_replay.h"
#include "support/screen_test.h"

namespace tarvesto {
namespace {

using testing::row;

/// One key script that changes the table (or, for a discarded result,
/// does not) and the words its undo shows.
struct Change {
  std::string keys;
  std::string words;
};

/// Every kind of change, in one sitting from an empty table.
const std::vector<Change> changes = {
    {"=1\r1,-2,-0,3.5\r", "f(x) created"},
    {"=2\r1,5\r", "g(x) created"},
    {"+1\r2\r3\r", "sum stored in h(x)"},
    {"*1\r2\r4\r", "product stored in j(x)"},
    {"/1\r2\r5\r", "quotient stored in k(x)"},
    {"+1\r2\r\r", ""},  // discarded: no change
    {"=1\r\r", "f(x) erased"},
    // Stored into slot 9 of four: the condensing puts it into slot 5.
    {"-1\r2\r9\r", "difference stored in f(x)"},
    {"=2\r0.1\r", "h(x) replaced"},
    // h - h is the constant 0: stored over h it erases h, and the rest move up.
    {"-2\r2\r2\r", "h(x) erased by a zero difference"},
    // Over j, whose letter goes back: h is now the smallest free one.
    {"*1\r1\r2\r", "product stored in h(x) in place of j(x)"},
    {"=3\r-0\r", "k(x) erased"},
    {"d1\r9\r", "derivative stored in j(x)"},
};

/// The table each change leaves, tables[0] the empty one: the keys replayed
/// up to the main screen after it.
std::vector<PolynomialTable> tables_shown() {
  std::vector<PolynomialTable> tables = {PolynomialTable{}};
  std::string keys;
  for (const Change& change : changes) {
    keys += change.keys;
    tables.push_back(testing::replay(keys).table);
  }
  return tables;
}

std::string all_changes() {
  std::string keys;
  for (const Change& change : changes) {
    keys += change.keys;
  }
  return keys;
}

void expect_table(const PolynomialTable& shown, const PolynomialTable& expected,
                  const std::string& what) {
  EXPECT_TRUE(is_same_table(shown, expected))
      << what << ": " << table_to_text(shown) << "instead of\n"
      << table_to_text(expected);
}

TEST(UndoTest, EachUndoPutsBackTheTableShownBeforeItsChangeAndSaysWhichItWas) {
  const std::vector<PolynomialTable> tables = tables_shown();
  const std::size_t last = changes.size();
  std::string keys = all_changes();
  for (std::size_t k = last; k > 0; --k) {
    keys += "u";
    const SessionResult result = testing::replay(keys);
    // A discarded result left the table as it was: its undo is the one before.
    std::size_t undone = k;
    while (changes[undone - 1].words.empty()) {
      --undone;
      --k;
    }
    expect_table(result.table, tables[undone - 1], "undo of change " + std::to_string(undone));
    EXPECT_EQ(row(result, 13), "Undone: " + changes[undone - 1].words);
  }
  keys += "u";
  const SessionResult oldest = testing::replay(keys);
  expect_table(oldest.table, PolynomialTable{}, "u at the oldest");
  EXPECT_EQ(row(oldest, 13), "Nothing to undo");
}

TEST(UndoTest, EachRedoMakesTheChangeAgainUpToTheNewest) {
  const std::vector<PolynomialTable> tables = tables_shown();
  std::string keys = all_changes() + std::string(changes.size(), 'u');
  for (std::size_t k = 1; k <= changes.size(); ++k) {
    if (changes[k - 1].words.empty()) {
      continue;
    }
    keys += "U";
    const SessionResult result = testing::replay(keys);
    expect_table(result.table, tables[k], "redo of change " + std::to_string(k));
    EXPECT_EQ(row(result, 13), "Redone: " + changes[k - 1].words);
  }
  keys += "U";
  const SessionResult newest = testing::replay(keys);
  expect_table(newest.table, tables.back(), "U at the newest");
  EXPECT_EQ(row(newest, 13), "Nothing to redo");
}

TEST(UndoTest, ANewChangeAfterAnUndoLeavesNothingToRedo) {
  const std::vector<PolynomialTable> tables = tables_shown();
  const std::string keys = all_changes() + "uu" + "=1\r9\r";
  const SessionResult changed = testing::replay(keys);
  const SessionResult redone = testing::replay(keys + "U");
  expect_table(redone.table, changed.table, "U after a new change");
  EXPECT_EQ(row(redone, 13), "Nothing to redo");
  const SessionResult undone = testing::replay(keys + "U" + "u");
  expect_table(undone.table, tables[tables.size() - 3], "u after the new change");
  EXPECT_EQ(row(undone, 13), "Undone: g(x) replaced");
}

TEST(UndoTest, TheMessageStandsUntilTheNextKeyAndTheMainScreenIsOtherwiseUnchanged) {
  const std::string keys = "=1\r2\r=1\r\r";
  const SessionResult before = testing::replay("=1\r2\r");
  const SessionResult undone = testing::replay(keys + "u");
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(row(undone, r), r == 13 ? "Undone: f(x) erased" : row(before, r)) << "row " << r;
  }
  EXPECT_EQ(undone.screen.cursor_row(), 15);
  EXPECT_EQ(undone.screen.cursor_column(), 32);
  // An ignored key takes the message away; so does a command's key.
  EXPECT_EQ(row(testing::replay(keys + "ux"), 13), "");
  const SessionResult command = testing::replay(keys + "u=");
  EXPECT_EQ(row(command, 13), "");
  EXPECT_EQ(row(command, 15), "Commands Accepted:  = + - * / [=]");
}

TEST(UndoTest, TheHelpPagesKeyDoesNotUndo) {
  // A key that closes the help page starts only the commands of its list.
  const SessionResult result = testing::replay("=1\r2\r" + testing::f1 + "u");
  EXPECT_EQ(row(result, 3), " 1. f(x) = 2");
  EXPECT_EQ(row(result, 13), "");
}

}  // namespace
}  // namespace tarvesto
