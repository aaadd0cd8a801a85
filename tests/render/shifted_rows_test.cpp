// Frames whose rows move one to three rows up or down, rendered one after
// the other for each terminal type and applied in libvterm, show exactly
// each frame: the renderer's model of the rows a shift leaves (scrolled in
// a region, or deleted and inserted with the rows below put back or left
// moved) is what the terminal does, on a grid that fills the terminal and
// on one with rows of the terminal below it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_verification.h"
#include "grid_sequences.h"
#include "support/terminfo_packages.h"

namespace tarvesto::verification {
namespace {

constexpr int columns = 80;
constexpr int grids_per_seed = 40;

struct Layout {
  const char* what = "";
  int grid_rows = 0;
  TerminalSize terminal;
};

const Layout layouts[] = {
    {"the grid fills the terminal", 25, {25, columns}},
    {"24 rows", 24, {24, columns}},
    {"rows of the terminal below the grid", 25, {31, columns}},
};

class ShiftedRowsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ShiftedRowsTest, EveryFrameShowsExactly) {
  const fuzz::RenderTarget* target = target_of(GetParam());
  ASSERT_NE(target, nullptr) << testing::missing_terminfo_entry(GetParam().term);
  for (const Layout& layout : layouts) {
    for (const std::uint32_t seed : {1U, 2U, 3U}) {
      const std::vector<Grid> grids = seeded_grids(seed, layout.grid_rows, columns, grids_per_seed);
      EXPECT_EQ(first_wrong_grid(grids, *target, layout.terminal), "")
          << layout.what << ", seed " << seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTerminal, ShiftedRowsTest, ::testing::ValuesIn(every_case()),
                         case_name);

}  // namespace
}  // namespace tarvesto::verification
