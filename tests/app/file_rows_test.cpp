// The main screen of a table kept in a file, with a saver that the test
// controls in place of the file.
#include "app/file_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "poly/history_text.h"
#include "poly/table_text.h"
#include "support/logged_replay.h"
#include "support/screen_test.h"
#include "support/session_log.h"

namespace tarvesto {
namespace {

using testing::enter;
using testing::row;

/// Keeps the text of every table it is given and answers each save with
/// the next scripted failure, or success once they run out.
class ScriptedSaver final : public TableSaver {
 public:
  // The failures are used up from the front, one per save, and an empty string among them stands
  // for a save that succeeds. Without a script every save succeeds.
  explicit ScriptedSaver(std::string name, std::deque<std::string> failures = {})
      : name_(std::move(name)), failures_(std::move(failures)) {}

  [[nodiscard]] std::string name() const override { return name_; }
  SaveOutcome save(const PolynomialTable& table, const TableHistory& history) override {
    saved_.push_back(table_to_text(table));
    histories_.push_back(history_to_text(history));
    if (failures_.empty()) {
      return {};
    }
    SaveOutcome outcome = testing::answered_outcome(failures_.front());
    failures_.pop_front();
    return outcome;
  }
  [[nodiscard]] const std::vector<std::string>& saved() const { return saved_; }
  /// The text of each history it was given with a table.
  [[nodiscard]] const std::vector<std::string>& histories() const { return histories_; }

 private:
  std::string name_;
  std::deque<std::string> failures_;
  std::vector<std::string> saved_;
  std::vector<std::string> histories_;
};

const std::string full_disk = "cannot write: No space left on device";

/// Replaces slot `slot` by the list.
std::string replace(int slot, const std::string& list) {
  // An empty list gives two enters in a row, which empties the slot.
  return "=" + std::to_string(slot) + enter + list + enter;
}

TEST(FileRowsTest, EveryMainScreenFirstSavesTheCondensedTable) {
  ScriptedSaver saver("t");
  testing::replay(replace(1, "1,2") + replace(7, "3") + replace(1, ""), {}, &saver);
  // Four saves: one for the first screen, then one after each command. The polynomial typed into
  // slot 7 is saved right after f, as g, because the gap is closed first. Once slot 1 is emptied,
  // the remaining one keeps its letter g although it is now the first.
  const std::vector<std::string> expected = {"", "f 1,2\n", "f 1,2\ng 3\n", "g 3\n"};
  EXPECT_EQ(saver.saved(), expected);
}

TEST(FileRowsTest, AFailedSaveShowsOnRow13UntilALaterSaveSucceeds) {
  // The empty entry answers the save of the opening screen; the two failures then meet the saves
  // after 5 and after 6.
  ScriptedSaver failing("t", {"", full_disk, full_disk});
  const SessionResult failed = testing::replay(replace(1, "5") + replace(2, "6"), {}, &failing);
  EXPECT_EQ(row(failed, 13), "Not saved: " + full_disk);
  EXPECT_EQ(row(failed, 3), " 1. f(x) = 5");  // the table stays in memory
  EXPECT_EQ(row(failed, 4), " 2. g(x) = 6");
  EXPECT_EQ(row(failed, 14), "");

  ScriptedSaver recovering("t", {"", full_disk, full_disk});
  // The third command causes a fourth save, for which the script has nothing left. It succeeds,
  // and the message must go from row 13.
  const SessionResult recovered =
      testing::replay(replace(1, "5") + replace(2, "6") + replace(3, "7"), {}, &recovering);
  EXPECT_EQ(row(recovered, 13), "");
  // A save carries the whole table, so this one also makes up for the two that failed.
  EXPECT_EQ(recovering.saved().back(), "f 5\ng 6\nh 7\n");
}

TEST(FileRowsTest, EachSaveHasTheHistoryAndAnUndoSaysWhatItDidBelowAFailedSave) {
  ScriptedSaver saver("t", {"", "", full_disk});
  const SessionResult result = testing::replay(replace(1, "5") + "u", {}, &saver);
  const std::vector<std::string> tables = {"", "f 5\n", ""};
  EXPECT_EQ(saver.saved(), tables);
  const std::vector<std::string> histories = {"", "# tarvesto history 1\n# undo =\n",
                                              "# tarvesto history 1\n# redo =\n#f 5\n"};
  EXPECT_EQ(saver.histories(), histories);
  EXPECT_EQ(row(result, 13), "Not saved: " + full_disk);
  EXPECT_EQ(row(result, 14), "Undone: f(x) created");
  // Saved, the undo's message takes row 13 itself.
  ScriptedSaver keeping("t");
  const SessionResult kept = testing::replay(replace(1, "5") + "u", {}, &keeping);
  EXPECT_EQ(row(kept, 13), "Undone: f(x) created");
  EXPECT_EQ(row(kept, 14), "");
}

TEST(FileRowsTest, TheReasonIsCutAtTheRowsEnd) {
  ScriptedSaver saver("t", {"x" + std::string(100, 'y')});
  const SessionResult result = testing::replay("", {}, &saver);
  // "Not saved: " takes 11 columns and the x one, which leaves 68 of the 100 y for a row of 80. An
  // empty row 14 shows that the rest did not wrap.
  EXPECT_EQ(row(result, 13), "Not saved: x" + std::string(68, 'y'));
  EXPECT_EQ(row(result, 14), "");
}

std::size_t utf8_characters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xc0U) != 0x80U;
  }));
}

struct NameCase {
  std::string name;
  std::string title;
};

TEST(FileRowsTest, TheTitleRowEndsWithTheFileNameCutBeforeColumn20) {
  const std::string sixty(60, 'n');
  const std::vector<NameCase> cases = {
      {"notes.tbl", "Tarvesto" + std::string(63, ' ') + "notes.tbl"},
      {sixty, "Tarvesto" + std::string(12, ' ') + sixty},
      {"a" + sixty, "Tarvesto" + std::string(12, ' ') + "..." + sixty.substr(3)},
      // A character that a cell shows is shown; one no cell shows, or a
      // byte that is no UTF-8, is a "?".
      {"/tmp/\x1b[2J\xc3\xa9.tbl", "Tarvesto" + std::string(57, ' ') + "/tmp/\\e[2J\xc3\xa9.tbl"},
      {"\xc3\x9c"
       "bungen \xe2\x82\xac\xce\xb1\xff.tbl",
       "Tarvesto" + std::string(54, ' ') +
           "\xc3\x9c"
           "bungen ?\xce\xb1\\xff.tbl"},
  };
  for (const NameCase& c : cases) {
    ScriptedSaver saver(c.name);
    const SessionResult result = testing::replay("", {}, &saver);
    EXPECT_EQ(row(result, 1), c.title) << c.name;
    EXPECT_EQ(utf8_characters(row(result, 1)), 80U) << c.name;
  }
}

}  // namespace
}  // namespace tarvesto
