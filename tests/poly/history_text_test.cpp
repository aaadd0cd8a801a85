/*
 * Checks that a table and its undo and redo levels survive being written as one text and read
 * back, and that a malformed history is refused with a line number and a message. The history
 * follows the table in comment lines, so text_to_table sees the table alone while text_to_saved
 * returns both. make_table builds the tables, by hand or from random values, and
 * expect_same_history compares the levels. Further tests cover the two limits: the number of
 * levels kept on reading and the size of the text on writing.
 */
#include "poly/history_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "condensed_table.h"
#include "poly/saved_text.h"
#include "poly/table_text.h"

namespace tarvesto {
namespace {

using Limits = std::numeric_limits<Real>;

void expect_same_history(const TableHistory& read, const TableHistory& written) {
  const auto expect_same_levels = [](const HistoryLevels& first, const HistoryLevels& second) {
    // A failed assertion leaves only the lambda, so the redo levels are still compared when the
    // undo levels differ in number. It also keeps the index below within both lists.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t k = 0; k < first.size(); ++k) {
      EXPECT_EQ(first[k].command, second[k].command) << k;
      EXPECT_TRUE(is_same_table(first[k].table, second[k].table))
          << k << ": " << table_to_text(first[k].table) << "/" << table_to_text(second[k].table);
    }
  };
  expect_same_levels(read.undo_levels(), written.undo_levels());
  expect_same_levels(read.redo_levels(), written.redo_levels());
}

TEST(HistoryTextTest, FollowsTheTableAsCommentedLevelsInTheOrderOfTheChanges) {
  TableHistory history;
  // The first list is the undo levels and the second the redo levels. The first undo level is an
  // empty table, which the text shows as an "# undo =" line with no polynomial line after it.
  history.assign({{make_table({}), '='}, {make_table({{'f', {1}}}), '='}},
                 {{make_table({{'f', {1, 2}}, {'g', {2, 2}}}), '+'}});
  const std::string text = saved_text(make_table({{'f', {1, 2}}}), history);
  EXPECT_EQ(text,
            "f 1,2\n"
            "# tarvesto history 1\n"
            "# undo =\n"
            "# undo =\n"
            "#f 1\n"
            "# redo +\n"
            "#f 1,2\n"
            "#g 2,2\n");
  // A reader that skips comments reads the table alone.
  const TableTextReading table = text_to_table(text);
  ASSERT_TRUE(table.ok());
  EXPECT_EQ(table_to_text(table.table), "f 1,2\n");
  const SavedTextReading saved = text_to_saved(text);
  ASSERT_TRUE(saved.ok()) << saved.error_line << ": " << saved.error;
  expect_same_history(saved.history, history);
  // Without levels not even the heading line of the history is written.
  EXPECT_EQ(saved_text(make_table({{'f', {1, 2}}}), TableHistory{}), "f 1,2\n");
}

/// A value that the shortest digits must carry exactly: specials, tiny and
/// huge ones, and random bits.
Real tricky_value(std::mt19937_64& random) {
  const std::vector<Real> specials = {
      -0.0L, 0.1L, 1.0L / 3, Limits::max(), -Limits::min(), Limits::denorm_min(), 1e-4940L};
  // Seven of the ten possible picks are the specials, and the other three lead to random bits.
  const auto pick = random() % (specials.size() + 3);
  if (pick < specials.size()) {
    return specials[pick];
  }
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-16000, 16000);
  // The mantissa has only the bits of a double; dividing by 3 as a Real also fills the lower bits
  // of the significand.
  return std::ldexp(static_cast<Real>(mantissa(random)) / 3, exponent(random));
}

PolynomialTable random_table(std::mt19937_64& random) {
  std::string letters = all_letters;
  std::shuffle(letters.begin(), letters.end(), random);
  std::vector<std::pair<char, std::vector<Real>>> lines;
  // From 0 to 10 lines, so the empty table occurs too. The letters come from a shuffled list, so
  // none is used twice.
  const auto count = random() % 11;
  for (std::size_t k = 0; k < count; ++k) {
    std::vector<Real> values(1 + random() % coefficient_count);
    for (Real& value : values) {
      value = tricky_value(random);
    }
    // The comparison also holds for -0, so a lone negative zero is replaced as well.
    if (values.size() == 1 && values[0] == 0) {
      values[0] = 1;  // a lone 0 is an empty slot
    }
    lines.emplace_back(letters[k], values);
  }
  return make_table(lines);
}

TEST(HistoryTextTest, EveryTableAndCommandReadsBackBitForBit) {
  // The fixed seed makes a failing run repeatable; the run number printed with a failure tells
  // which one it was.
  std::mt19937_64 random(20270102U);
  for (int run = 0; run < 200; ++run) {
    const std::string commands = "=+-*/d";
    // Up to 5 undo and 3 redo levels, either list possibly empty.
    HistoryLevels undo(random() % 6);
    HistoryLevels redo(random() % 4);
    for (HistoryLevels* levels : {&undo, &redo}) {
      for (HistoryLevel& level : *levels) {
        level = {random_table(random), commands[random() % commands.size()]};
      }
    }
    TableHistory history;
    history.assign(undo, redo);
    const PolynomialTable table = random_table(random);
    const SavedTextReading saved = text_to_saved(saved_text(table, history));
    ASSERT_TRUE(saved.ok()) << run << ": " << saved.error_line << ": " << saved.error;
    EXPECT_TRUE(is_same_table(saved.table, table)) << run;
    expect_same_history(saved.history, history);
  }
}

TEST(HistoryTextTest, AHandWrittenTableHasNoHistoryAndItsCommentsAreNotOne) {
  // The heading line is absent, so "# undo =" opens no level and even "# redo x", with a command
  // that does not exist, is no error.
  const SavedTextReading saved = text_to_saved("# undo =\n#f 1\nf 2\n# redo x\n");
  ASSERT_TRUE(saved.ok()) << saved.error;
  EXPECT_TRUE(saved.history.empty());
  EXPECT_EQ(table_to_text(saved.table), "f 2\n");
}

TEST(HistoryTextTest, PolynomialLinesAfterTheHistoryBelongToTheTable) {
  // The empty line and the line without "#" do not belong to the undo level, so g joins f in the
  // table and the level stays empty.
  const SavedTextReading saved = text_to_saved("f 1\n# tarvesto history 1\n# undo =\n\ng 2\n");
  ASSERT_TRUE(saved.ok()) << saved.error;
  EXPECT_EQ(table_to_text(saved.table), "f 1\ng 2\n");
  ASSERT_EQ(saved.history.undo_levels().size(), 1U);
}

TEST(HistoryTextTest, AHistoryOfMoreLevelsThanTheLimitKeepsTheNewest) {
  std::string text = "f 1\n# tarvesto history 1\n";
  for (int k = 0; k < 150; ++k) {
    text += "# undo =\n#f " + std::to_string(k + 2) + "\n";
  }
  for (int k = 0; k < 10; ++k) {
    text += "# redo +\n#g " + std::to_string(k + 1) + "\n";
  }
  const HistoryTextReading read = text_to_history(text);
  ASSERT_TRUE(read.ok()) << read.error;
  // Of 160 levels 100 stay: the 10 redo levels and the newest 90 undo levels. The undo constants
  // run from 2 to 151, and with the oldest 60 gone the first one left is 62.
  ASSERT_EQ(read.history.undo_levels().size(), 90U);
  EXPECT_EQ(read.history.undo_levels().front().table.slot(1).polynomial.at_power(0), 62);
  ASSERT_EQ(read.history.redo_levels().size(), 10U);
  EXPECT_EQ(read.history.redo_levels().front().table.slot(1).polynomial.at_power(0), 1);
  // A megabyte of empty levels, every one read.
  std::string empty_levels(history_start);
  empty_levels += '\n';
  // A level line is 9 bytes long, so the loop stops at least 12 bytes short of the limit. The bad
  // line added below still fits, and the refusal is due to its command, not to the size.
  while (empty_levels.size() < table_text_limit - 20) {
    empty_levels += "# undo =\n";
  }
  const SavedTextReading many = text_to_saved(empty_levels);
  ASSERT_TRUE(many.ok()) << many.error;
  EXPECT_EQ(many.history.size(), TableHistory::default_level_limit);
  // The error stands in the very last line, after far more levels than are kept, so reading must
  // not stop early.
  EXPECT_FALSE(text_to_saved(empty_levels + "# undo ?\n").ok());
}

struct BadHistory {
  std::string text;
  // Lines are counted from 1 over the whole text, table lines included.
  int line;
  std::string error;

  // PrintToString escapes the line breaks, so a failing case is named on one line.
  friend void PrintTo(const BadHistory& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text);
  }
};

class BadHistoryTest : public ::testing::TestWithParam<BadHistory> {};

TEST_P(BadHistoryTest, IsRefusedWithItsLineAndWhatIsWrong) {
  const BadHistory& c = GetParam();
  const SavedTextReading saved = text_to_saved(c.text);
  EXPECT_FALSE(saved.ok());
  EXPECT_EQ(saved.error_line, c.line);
  EXPECT_EQ(saved.error, c.error);
  // A refusal leaves nothing behind: the table is empty too, although its own line "f 1" is well
  // formed.
  EXPECT_TRUE(saved.history.empty());
  EXPECT_EQ(table_to_text(saved.table), "");
}

const std::string start = "f 1\n# tarvesto history 1\n";
const std::string not_a_form =
    "history: a line of the history is '# undo C', '# redo C' or '#' and a polynomial line";

INSTANTIATE_TEST_SUITE_P(
    Texts, BadHistoryTest,
    ::testing::Values(
        BadHistory{start + "# undo =\n#f 1,x\n", 4, "history: coefficient 2, 'x', is not a number"},
        BadHistory{start + "# undo =\n#f 1\n#g 2\n#f 3\n", 6,
                   "history: the letter f is already used on line 4"},
        // Quoted text that looks like the words of a letter used twice.
        BadHistory{start + "# undo =\n#f 1e*so h on line a2,2\n", 4,
                   "history: coefficient 1, '1e*so h on line a2', is not a number"},
        BadHistory{start + "# undo =\n#f 1,x is already used on line 7\n", 4,
                   "history: coefficient 2, 'x is already used on lin...', is not a number"},
        BadHistory{start + "# redo +\n#i 1\n", 4,
                   "history: a polynomial line starts with one of the letters f g h j k l m n p "
                   "q"},
        BadHistory{start + "# undo =\n#f 0\n", 4,
                   "history: a lone 0 is an empty slot, which a table file leaves out"},
        BadHistory{start + "#f 1\n", 3,
                   "history: a polynomial line before the first '# undo' or '# redo' line"},
        BadHistory{start + "# undo u\n", 3,
                   "history: '# undo' is followed by one of the commands = + - * / d"},
        BadHistory{start + "# redo =+\n", 3,
                   "history: '# redo' is followed by one of the commands = + - * / d"},
        BadHistory{start + "# redo =\n# undo =\n", 4,
                   "history: a level to undo after a level to redo"},
        BadHistory{start + "# undo =\n# a note\n", 4, not_a_form},
        BadHistory{start + "#\n", 3, not_a_form}, BadHistory{start + "# undo\n", 3, not_a_form},
        BadHistory{start + "# tarvesto history 1\n", 3,
                   "history: a second '# tarvesto history' line"},
        BadHistory{"f 1\n# tarvesto history 2\n# undo =\n", 2,
                   "history: a form of history that this tarvesto does not know"}));

TEST(HistoryTextTest, AFileKeepsWithinTheLimitByLeavingOutTheOldestLevels) {
  // Ten full polynomials of the longest numbers: some 2,700 bytes a level.
  std::vector<std::pair<char, std::vector<Real>>> lines;
  for (const char letter : std::string(all_letters)) {
    lines.emplace_back(letter, std::vector<Real>(coefficient_count, -Limits::min() / 3));
  }
  const PolynomialTable full = make_table(lines);
  // The limit of 1000 lets the history hold every level recorded below, so it is the size of the
  // text that forces levels out on writing.
  TableHistory history(1000);
  for (int k = 0; k < 1000; ++k) {
    PolynomialTable level = full;
    // The constant term numbers the levels, so the newest can be recognized by its 999 after
    // reading.
    level.slot(1).polynomial.at_power(0) = static_cast<Real>(k);
    history.record(level, '*');
  }
  const std::string text = saved_text(full, history);
  const std::size_t level_size = history_to_text(history).size() / 1000;
  EXPECT_LE(text.size(), table_text_limit);
  // Two more levels of average size would pass the limit, so no more levels were left out than the
  // size requires, give or take one.
  EXPECT_GT(text.size() + 2 * level_size, table_text_limit);
  const HistoryTextReading read = text_to_history(text);
  ASSERT_TRUE(read.ok()) << read.error_line << ": " << read.error;
  // The text holds more levels than a reader keeps by default, so the reader's own limit decides
  // the count here.
  ASSERT_EQ(read.history.undo_levels().size(), TableHistory::default_level_limit);
  EXPECT_EQ(read.history.undo_levels().back().table.slot(1).polynomial.at_power(0), 999);
  const TableTextReading table = text_to_table(text);
  ASSERT_TRUE(table.ok()) << table.error;
  EXPECT_TRUE(is_same_table(table.table, full));
}

}  // namespace
}  // namespace tarvesto
