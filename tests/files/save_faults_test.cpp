// Every call of a save failed with each fault it can meet: the file holds
// the old table or the new one whole, no new file is left beside it, the
// outcome says what failed and whether the table is kept, and the next save
// once the fault is gone succeeds. No root needed: the faults are the fake
// file system's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "faulty_file_system.h"
#include "files/table_file.h"
#include "support/own_folder.h"

namespace tarvesto {
namespace {

using testing::read_bytes;

namespace fs = std::filesystem;
using testing::FaultyFileSystem;

/// A folder of the test's own, removed at the end.
class SaveFaultsTest : public testing::OwnFolderTest {
 protected:
  SaveFaultsTest() : OwnFolderTest("tarvesto-faults-") {}
  /// The names beside the table file.
  [[nodiscard]] std::vector<std::string> others() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename() != "t.tbl") {
        names.push_back(entry.path().filename().string());
      }
    }
    return names;
  }

  /// Whether nothing is beside the table file but files that saves
  /// replaced, each holding a table the file held: a replaced file is kept
  /// until the next save or the end shows that no program wrote into it,
  /// and one that could not be removed goes at a later save.
  [[nodiscard]] bool nothing_beside_but_replaced(const std::vector<std::string>& held) const {
    for (const std::string& name : others()) {
      const std::string bytes = read_bytes(folder_ + "/" + name);
      if (!name.starts_with(".t.tbl.tarvesto-") ||
          std::find(held.begin(), held.end(), bytes) == held.end()) {
        return false;
      }
    }
    return true;
  }
};

struct FaultCase {
  FileCall call;
  /// How the outcome starts: "Not saved: " and the failure, or the notice.
  std::string told;
  /// Whether the table is in the file after the fault.
  bool kept;
};

const std::string first_text = "f 1\n";
const std::string old_text = "f 1\nq 7\n";
const std::string new_text = "f 1\ng 2\n";
const std::string next_text = "f 1\ng 2\nh 3\n";

/// The outcome as row 13 puts it.
std::string told(const SaveOutcome& outcome) {
  return outcome.failure.empty() ? outcome.notice : "Not saved: " + outcome.failure;
}

TEST_F(SaveFaultsTest, EveryCallFailedWithEachFaultLeavesAWholeTableAndATrueMessage) {
  const std::vector<FaultCase> cases = {
      {FileCall::create, "Not saved: cannot create a new file: ", false},
      {FileCall::stat, "Not saved: cannot set the permissions: ", false},
      {FileCall::permissions, "Not saved: cannot set the permissions: ", false},
      {FileCall::lock, "Not saved: cannot lock the new file: ", false},
      {FileCall::write, "Not saved: cannot write: ", false},
      {FileCall::sync, "Not saved: cannot sync: ", false},
      {FileCall::read, "Not saved: cannot look at the file: ", false},
      {FileCall::rename, "Not saved: cannot rename: ", false},
      {FileCall::swap, "Not saved: cannot rename: ", false},
      {FileCall::folder_sync, "Saved, may not survive a power cut: cannot sync the folder: ", true},
      // The replaced file goes at the next save or the end instead.
      {FileCall::unlink, "", true},
      // A save opens nothing but the file at the name when that changed.
      {FileCall::open, "", true},
  };
  for (const FaultCase& c : cases) {
    for (const int error : {EIO, ENOSPC, EDQUOT, EACCES, EROFS}) {
      const std::string at = std::string(file_call_name(c.call)) + " " + std::strerror(error);
      const std::string file = folder_ + "/t.tbl";
      std::ofstream(file, std::ios::binary) << first_text;
      FaultyFileSystem files;
      {
        // A save before the fault, so that the faulted one has the file
        // that this one replaced to remove too.
        TableFile table_file(file, files);
        ASSERT_EQ(table_file.save_text(old_text), SaveOutcome{}) << at;
        files.fail(c.call, error);
        const SaveOutcome faulted = table_file.save_text(new_text);
        files.heal();
        EXPECT_EQ(told(faulted), c.told.empty() ? "" : c.told + std::strerror(error)) << at;
        EXPECT_EQ(read_bytes(file), c.kept ? new_text : old_text) << at;
        EXPECT_TRUE(nothing_beside_but_replaced({first_text, old_text})) << at;
        const SaveOutcome next = table_file.save_text(next_text);
        EXPECT_EQ(next, SaveOutcome{}) << at;
        EXPECT_EQ(read_bytes(file), next_text) << at;
        EXPECT_TRUE(nothing_beside_but_replaced({c.kept ? new_text : old_text})) << at;
      }
      EXPECT_EQ(others(), std::vector<std::string>{}) << at;
      fs::remove(file);
    }
  }
}

TEST_F(SaveFaultsTest, WhereNamesCannotBeSwappedASaveStillReplacesAndKeepsOutsideVersions) {
  const std::string file = folder_ + "/t.tbl";
  std::ofstream(file, std::ios::binary) << first_text;
  FaultyFileSystem files;
  {
    TableFile table_file(file, files);
    files.fail(FileCall::swap, EINVAL);  // as on a file system without renameat2's flags
    EXPECT_EQ(table_file.save_text(old_text), SaveOutcome{});
    EXPECT_EQ(read_bytes(file), old_text);
    std::ofstream(file, std::ios::binary) << "q 9\n";  // another program
    EXPECT_EQ(table_file.save_text(new_text).notice,
              "t.tbl was changed outside Tarvesto: that version is kept as t.tbl.outside-1");
    EXPECT_EQ(read_bytes(file), new_text);
    EXPECT_EQ(read_bytes(folder_ + "/t.tbl.outside-1"), "q 9\n");
    fs::remove(file);
    EXPECT_EQ(table_file.save_text(next_text).notice,
              "t.tbl was removed outside Tarvesto: the table is saved in it anew");
    EXPECT_EQ(read_bytes(file), next_text);
    EXPECT_GT(files.failed(FileCall::swap), 0);
  }
  fs::remove(folder_ + "/t.tbl.outside-1");
  EXPECT_EQ(others(), std::vector<std::string>{});
}

TEST_F(SaveFaultsTest, ACallInterruptedByASignalGoesOnAsIfItHadNotBeen) {
  for (const FileCall call :
       {FileCall::create, FileCall::open, FileCall::read, FileCall::write, FileCall::sync}) {
    const std::string file = folder_ + "/t.tbl";
    std::ofstream(file, std::ios::binary) << old_text;
    FaultyFileSystem files;
    {
      TableFile table_file(file, files);
      files.fail(call, EINTR, 1);
      EXPECT_EQ(table_file.save_text(new_text), SaveOutcome{}) << file_call_name(call);
      EXPECT_EQ(read_bytes(file), new_text) << file_call_name(call);
    }
    EXPECT_EQ(others(), std::vector<std::string>{}) << file_call_name(call);
  }
}

}  // namespace
}  // namespace tarvesto
