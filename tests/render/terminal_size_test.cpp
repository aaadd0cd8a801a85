/*
 * Checks how one terminal size is chosen from several sources: the kernel's size, two texts from
 * the environment, and the terminal's description. Each case lists the sources in that order, with
 * rows before columns, and the size that must come out. The cases cover the precedence, the limits
 * of a usable number and the fallback when nothing is known.
 */
#include "render/terminal_size.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarvesto {
namespace {

struct SizeCase {
  const char* name;
  SizeSources sources;
  TerminalSize chosen;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by it instead of
// dumping its bytes.
void PrintTo(const SizeCase& the_case, std::ostream* out) { *out << the_case.name; }

class ChooseTerminalSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ChooseTerminalSizeTest, TakesTheKernelsSizeThenTheEnvironmentThenTheDescription) {
  EXPECT_EQ(choose_terminal_size(GetParam().sources), GetParam().chosen);
}

constexpr TerminalSize xterm{24, 80};

// Zero from the kernel means unknown, for each dimension alone: {0, 120} with "30" and "90" gives
// {30, 120}. A text counts only if all of it is a number from 1 to 65535, so "25x" and " 81" are
// passed over. A description of {-1, 132} keeps its 132 columns and takes 24 rows by default.
INSTANTIATE_TEST_SUITE_P(
    Sources, ChooseTerminalSizeTest,
    ::testing::Values(
        SizeCase{"KernelWins", {{30, 100}, "50", "200", xterm}, {30, 100}},
        SizeCase{"KernelAtItsLargest", {{65535, 65535}, {}, {}, xterm}, {65535, 65535}},
        SizeCase{"ZeroTakesTheEnvironment", {{0, 0}, "25", "81", xterm}, {25, 81}},
        SizeCase{"ZeroWithoutEnvironmentTakesTheDescription", {{0, 0}, {}, {}, xterm}, xterm},
        SizeCase{"EachDimensionOnItsOwn", {{0, 120}, "30", "90", xterm}, {30, 120}},
        SizeCase{"NoNumberInTheEnvironment", {{0, 0}, "", "eighty", xterm}, xterm},
        SizeCase{"TrailingTextInTheEnvironment", {{0, 0}, "25x", " 81", xterm}, xterm},
        SizeCase{"EnvironmentPastTheLargestSize", {{0, 0}, "65536", "99999999999", xterm}, xterm},
        SizeCase{"EnvironmentOfZeroOrLess", {{0, 0}, "0", "-80", xterm}, xterm},
        SizeCase{"EnvironmentAtTheLargestSize", {{0, 0}, "65535", "65535", xterm}, {65535, 65535}},
        SizeCase{"NothingSaysSoTwentyFourByEighty", {{0, 0}, {}, {}, {-1, -2}}, {24, 80}},
        SizeCase{"DescriptionWithColumnsOnly", {{0, 0}, {}, {}, {-1, 132}}, {24, 132}}),
    [](const ::testing::TestParamInfo<SizeCase>& test_case) {
      return std::string(test_case.param.name);
    });

}  // namespace
}  // namespace tarvesto
