// Every frame of the seed corpus's sessions and of a session through every
// kind of frame, rendered from the frame before it for each terminal type
// and applied in libvterm, shows exactly the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame_verification.h"

namespace tarvesto::verification {
namespace {

/// Every kind of frame: each command and answer, each way back to the
/// main screen, the help page, a polynomial erased under the others. (A
/// string_view literal: the NUL of F1 must not end it.)
using std::string_view_literals::operator""sv;
constexpr std::string_view every_kind =
    "=1\r1,0,1\r=2\r1,-1\r+1\r2\r\r-1\r2\r3\r*1\r2\r\r/1\r2\r\r=4\r1,0,0,0,0,0\r*4\r4\rx"
    "/1\r0\rx\0;x=1\r\r"sv;

std::vector<Screen> frames_of_script(std::string_view keys) {
  return frames_of(inputs_of_script(keys));
}

const std::vector<Session>& sessions() {
  static const std::vector<Session> all = [] {
    std::vector<Session> list = {{"every kind of frame", frames_of_script(every_kind)}};
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(TARVESTO_SEED_CORPUS)) {
      seeds.push_back(entry.path());
    }
    std::sort(seeds.begin(), seeds.end());
    for (const std::filesystem::path& seed : seeds) {
      std::ifstream file(seed, std::ios::binary);
      const std::string keys((std::istreambuf_iterator<char>(file)), {});
      list.push_back({seed.filename().string(), frames_of_script(keys)});
    }
    return list;
  }();
  return all;
}

class RendererVerificationTest : public ::testing::TestWithParam<Case> {};

TEST_P(RendererVerificationTest, EveryFrameShowsExactly) {
  ASSERT_GT(sessions().size(), 40U);
  expect_every_frame_shown(sessions(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryTerminal, RendererVerificationTest, ::testing::ValuesIn(every_case()),
                         case_name);

}  // namespace
}  // namespace tarvesto::verification
