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
#include "support/terminfo_packages.h"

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

// The renderer's bytes are the whole planner's, for every update in every
// session, on 25 rows and on 24: the fast path for an update of one row,
// and the places dropped as beaten, never lose the cheapest way. And no
// update comes under the fewest bytes counted for it, which shifts are
// weighed by.
TEST_P(RendererVerificationTest, EveryUpdateHasTheWholePlannersBytes) {
  const fuzz::RenderTarget* target = target_of(GetParam());
  ASSERT_NE(target, nullptr) << testing::missing_terminfo_entry(GetParam().term);
  std::size_t one_row = 0;
  std::size_t several_rows = 0;
  for (const Session& session : sessions()) {
    for (const ScreenView view : {ScreenView::whole, ScreenView::without_row_2}) {
      const FastPathComparison comparison = compare_fast_path(session, *target, view);
      one_row += comparison.one_row_updates;
      several_rows += comparison.several_row_updates;
      EXPECT_EQ(comparison.first_difference, "") << session.name;
    }
  }
  EXPECT_GT(one_row, 1000U);
  EXPECT_GT(several_rows, 500U);
}

INSTANTIATE_TEST_SUITE_P(EveryTerminal, RendererVerificationTest, ::testing::ValuesIn(every_case()),
                         case_name);

}  // namespace
}  // namespace tarvesto::verification
