// Every seed session and every input that once crashed the fuzzer, run
// through the fuzzer's checks in the ordinary test suite (and so under the
// sanitizers of the asan preset too). A crash found by the fuzzer goes into
// inputs/ under a name that says what broke, beside a test of the code that
// broke where one can be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "checked_session.h"

namespace tarvesto::fuzz {
namespace {

/// Every file of both folders, the folders' notes aside. Listed when the
/// test runs, so that a file added to a folder is replayed without a build.
std::vector<std::filesystem::path> input_files() {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {TARVESTO_SEED_CORPUS, TARVESTO_CRASH_INPUTS}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().filename() != "README.md") {
        files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string read_keys(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReplayedInputsTest, EveryInputRunsCleanThroughTheChecks) {
  const std::vector<std::filesystem::path> files = input_files();
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.parent_path().filename().string() + "/" + file.filename().string());
    const CheckedSession session = run_checked_session(read_keys(file));
    EXPECT_GE(session.passes_checked, 1);
    for (const std::string& fault : session.faults) {
      ADD_FAILURE() << fault;
    }
  }
}

}  // namespace
}  // namespace tarvesto::fuzz
