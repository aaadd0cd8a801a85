// Every seed session and every input that once crashed the fuzzer, run
// through the fuzzer's checks in the ordinary test suite (and so under the
// sanitizers of the asan preset too). A crash found by the fuzzer goes into
// inputs/ under a name that says what broke, beside a test of the code that
// broke where one can be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "checked_session.h"

namespace tarvesto::fuzz {
namespace {

/// One input file; its label is the folder and the file name.
struct InputFile {
  std::string label;
  std::filesystem::path path;

  /// What gtest shows for the parameter: the label, not the whole path.
  friend void PrintTo(const InputFile& file, std::ostream* out) { *out << file.label; }
};

std::vector<InputFile> input_files() {
  std::vector<InputFile> files;
  for (const char* folder : {TARVESTO_SEED_CORPUS, TARVESTO_CRASH_INPUTS}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().filename() != "README.md") {
        const std::filesystem::path& path = entry.path();
        files.push_back(
            {path.parent_path().filename().string() + "_" + path.filename().string(), path});
      }
    }
  }
  std::sort(files.begin(), files.end(),
            [](const InputFile& a, const InputFile& b) { return a.label < b.label; });
  return files;
}

std::string read_keys(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReplayedInputTest : public ::testing::TestWithParam<InputFile> {};

TEST_P(ReplayedInputTest, RunsCleanThroughTheChecks) {
  const CheckedSession session = run_checked_session(read_keys(GetParam().path));
  EXPECT_GE(session.passes_checked, 1);
  for (const std::string& fault : session.faults) {
    ADD_FAILURE() << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReplayedInputTest, ::testing::ValuesIn(input_files()),
                         [](const auto& info) {
                           std::string name = info.param.label;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
                           return name;
                         });

}  // namespace
}  // namespace tarvesto::fuzz
