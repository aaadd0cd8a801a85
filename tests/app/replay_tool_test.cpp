// The replay tool's output is the golden format that bug reports quote.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "console/keys.h"

namespace {

/// Runs the replay tool with the keys on standard input; returns its output.
std::string replay(const std::string& keys, int& status) {
  // One file per test: ctest runs the tests of this file in parallel.
  const std::string input = ::testing::TempDir() + "replay_keys_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::ofstream(input, std::ios::binary) << keys;
  const std::string command = std::string(TARVESTO_REPLAY) + " < " + input;
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer{};
  for (std::size_t n = 0; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    output.append(buffer.data(), n);
  }
  status = pclose(pipe);
  return output;
}

TEST(ReplayToolTest, PrintsTwentyFiveRowsAndTheCursor) {
  int status = -1;
  const std::string output = replay(std::string(tarvesto::keys::f1) + "x", status);
  EXPECT_EQ(status, 0);
  const std::string expected_start = "Tarvesto\n\n 1.\n 2.\n";
  EXPECT_EQ(output.substr(0, expected_start.size()), expected_start);
  EXPECT_NE(output.find("\nCommands Accepted:  = [ ]\n"), std::string::npos);
  EXPECT_NE(output.find("\nF1 - Help                              Esc - Quit\n"
                        "cursor 15 24 visible\n"),
            std::string::npos);
}

TEST(ReplayToolTest, EscapeLeavesTheCursorHidden) {
  int status = -1;
  const std::string output = replay("\x1b", status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(output.ends_with("Esc - Quit\ncursor 15 24 hidden\n"));
}

}  // namespace
