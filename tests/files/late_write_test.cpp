// A program that opened the table file just before a save's rename and
// writes into it after: what it writes lands in the replaced file, which
// the save keeps until the next save or the end, and is then kept as an
// outside version instead of being lost.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/file_system.h"
#include "files/table_file.h"
#include "support/own_folder.h"

namespace tarvesto {
namespace {

using testing::read_bytes;

namespace fs = std::filesystem;

class LateWriteTest : public testing::OwnFolderTest {
 protected:
  LateWriteTest() : OwnFolderTest("tarvesto-late-") {}
  /// The one file whose name starts so, or the empty text.
  [[nodiscard]] std::string only(const std::string& start) const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename().string().starts_with(start)) {
        found.push_back(entry.path().string());
      }
    }
    return found.size() == 1 ? found[0] : std::string();
  }
};

TEST_F(LateWriteTest, WhatIsWrittenIntoTheReplacedFileIsKeptAtTheNextSaveOrTheEnd) {
  for (const bool at_the_end : {false, true}) {
    const std::string file = folder_ + "/t.tbl";
    std::ofstream(file, std::ios::binary) << "f 1\n";
    FileSystem files;
    {
      TableFile table_file(file, files);
      ASSERT_EQ(table_file.save_text("f 2\n"), SaveOutcome{});
      const std::string replaced = only(".t.tbl.tarvesto-");
      ASSERT_FALSE(replaced.empty());
      EXPECT_EQ(read_bytes(replaced), "f 1\n");
      // The late writer's descriptor still reaches the replaced file.
      std::ofstream(replaced, std::ios::binary | std::ios::app) << "g 9\n";
      if (!at_the_end) {
        const SaveOutcome next = table_file.save_text("f 3\n");
        EXPECT_EQ(next.notice,
                  "t.tbl was changed outside Tarvesto: that version is kept as t.tbl.outside-1");
      }
    }
    EXPECT_EQ(read_bytes(folder_ + "/t.tbl.outside-1"), "f 1\ng 9\n") << at_the_end;
    EXPECT_EQ(read_bytes(file), at_the_end ? "f 2\n" : "f 3\n");
    EXPECT_EQ(only(".t.tbl.tarvesto-"), "");
    fs::remove(folder_ + "/t.tbl.outside-1");
  }
}

}  // namespace
}  // namespace tarvesto
