// The saved text fuzzer's checks must fail on the faults they stand for: a
// reader that lets the history change the table, puts a refusal of the
// history on a table's line or drops the history, and a writer that leaves
// out the levels to redo; and the seeds pass them.
#include "saved_text_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "poly/table_text.h"
#include "seed_inputs.h"

namespace tarvesto::fuzz {
namespace {

const std::string with_history =
    "f 1,2\n# tarvesto history 1\n# undo =\n# undo =\n#f 1\n# redo +\n#f 1,2\n#g 2,2\n";

/// Shows the last level to undo as the table, as if the history were read
/// into it.
SavedTextReading reader_into_the_table(std::string_view text) {
  SavedTextReading reading = text_to_saved(text);
  if (reading.ok() && !reading.history.undo_levels().empty()) {
    reading.table = reading.history.undo_levels().back().table;
  }
  return reading;
}

/// Puts every refusal of the history on line 1.
SavedTextReading reader_on_line_one(std::string_view text) {
  SavedTextReading reading = text_to_saved(text);
  if (!reading.ok()) {
    reading.error_line = 1;
  }
  return reading;
}

/// Reads the table alone.
SavedTextReading reader_without_history(std::string_view text) {
  SavedTextReading reading = text_to_saved(text);
  reading.history = TableHistory{};
  return reading;
}

std::string writer_without_redo(const PolynomialTable& table, const TableHistory& history) {
  TableHistory shorter;
  shorter.assign(history.undo_levels(), {});
  return saved_text(table, shorter);
}

TEST(SavedTextChecksTest, EachFaultOfTheFormatIsFound) {
  const std::string refused = "f 1\n# tarvesto history 1\n# redo =\n# undo =\n";
  EXPECT_EQ(find_saved_text_faults(with_history), std::vector<std::string>{});
  EXPECT_EQ(find_saved_text_faults(refused), std::vector<std::string>{});
  EXPECT_EQ(find_saved_text_faults("f 1\nf 2\n# tarvesto history 1\n"), std::vector<std::string>{});
  EXPECT_FALSE(find_saved_text_faults(with_history, {reader_into_the_table, saved_text}).empty());
  EXPECT_FALSE(find_saved_text_faults(refused, {reader_on_line_one, saved_text}).empty());
  EXPECT_FALSE(find_saved_text_faults(with_history, {text_to_saved, writer_without_redo}).empty());
}

TEST(SavedTextChecksTest, ATableAndHistoryFromBytesSurviveTheRealFormatOnly) {
  // Two levels to undo and one to redo, each a table of one polynomial.
  std::vector<std::uint8_t> bytes = {2, 1};
  for (int level = 0; level < 4; ++level) {
    bytes.push_back(static_cast<std::uint8_t>(level));  // the command
    bytes.insert(bytes.end(), {1, static_cast<std::uint8_t>(level), 1});
    bytes.insert(bytes.end(), 20, static_cast<std::uint8_t>(0x3f + level));
  }
  const TableAndHistory saved = saved_from_bytes(bytes);
  ASSERT_EQ(saved.history.undo_levels().size(), 2U);
  ASSERT_EQ(saved.history.redo_levels().size(), 1U);
  EXPECT_FALSE(is_empty(saved.table.slot(1)));
  EXPECT_EQ(find_saved_round_trip_faults(saved), std::vector<std::string>{});
  EXPECT_FALSE(find_saved_round_trip_faults(saved, {reader_without_history, saved_text}).empty());
  EXPECT_FALSE(find_saved_round_trip_faults(saved, {text_to_saved, writer_without_redo}).empty());
}

TEST(SavedTextChecksTest, EverySeedPassesTheChecks) {
  const std::vector<SeedInput> seeds = seed_inputs(TARVESTO_SAVED_TEXT_CORPUS);
  for (const SeedInput& seed : seeds) {
    ASSERT_FALSE(seed.bytes.empty()) << seed.path;
    EXPECT_EQ(find_saved_text_input_faults(seed.bytes), std::vector<std::string>{}) << seed.path;
  }
  EXPECT_GT(seeds.size(), 0U);
}

}  // namespace
}  // namespace tarvesto::fuzz
