/*
 * Checks the notice shown when a terminal is too small, and the wrapping that breaks such text
 * into narrow rows. The WrapCase table feeds one parametrized test with small hand-made texts, and
 * the last test joins the two functions by wrapping a real notice at a range of widths.
 */
#include "terminal/size_notice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarvesto {
namespace {

TEST(SizeNoticeTest, NamesTheLeastSizeThatWorksAndTheTerminalsOwn) {
  // The size goes in as rows, then columns, but is shown the other way round: {23, 80} reads
  // 80x23.
  EXPECT_EQ(size_notice({23, 80}),
            "Tarvesto needs a terminal of at least 80 columns and 24 rows (this one is 80x23)");
  EXPECT_EQ(size_notice({1, 65535}),
            "Tarvesto needs a terminal of at least 80 columns and 24 rows (this one is 65535x1)");
}

struct WrapCase {
  const char* name;
  std::string text;
  int width;
  std::vector<std::string> rows;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure, not
// the raw bytes of the struct.
void PrintTo(const WrapCase& the_case, std::ostream* out) { *out << the_case.name; }

class WrapAtBlanksTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapAtBlanksTest, BreaksOnlyAtBlanks) {
  EXPECT_EQ(wrap_at_blanks(GetParam().text, GetParam().width), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapAtBlanksTest,
    ::testing::Values(WrapCase{"FitsExactly", "ab cd", 5, {"ab cd"}},
                      WrapCase{"OneShortBreaksAtTheBlank", "ab cd", 4, {"ab", "cd"}},
                      WrapCase{"NeverInsideAWord", "needs a terminal", 11, {"needs a", "terminal"}},
                      WrapCase{"ABlankAtTheBreakIsDropped", "ab  cd", 3, {"ab", "cd"}},
                      WrapCase{"AWordLongerThanARowIsCut", "a terminal", 4, {"a", "term", "inal"}},
                      WrapCase{"WidthOfOne", "ab c", 1, {"a", "b", "c"}},
                      WrapCase{"WidthBelowOneIsOne", "ab", 0, {"a", "b"}},
                      WrapCase{"Empty", "", 10, {}}),
    [](const ::testing::TestParamInfo<WrapCase>& test_case) {
      // The name becomes part of the test's name, so it must be unique in the table and hold no
      // blanks or dashes.
      return std::string(test_case.param.name);
    });

TEST(WrapAtBlanksTest, TheNoticeAtEveryWidthKeepsItsWordsWholeAndItsRowsInTheWidth) {
  const std::string notice = size_notice({20, 12345});
  // The longest word, "12345x20)", has 9 characters, so from width 12 up no word needs cutting and
  // the rows joined by single blanks must give the notice back.
  for (int width = 12; width <= 90; ++width) {
    const std::vector<std::string> rows = wrap_at_blanks(notice, width);
    std::string joined;
    for (const std::string& row : rows) {
      EXPECT_LE(static_cast<int>(row.size()), width) << width;
      EXPECT_FALSE(row.starts_with(' ') || row.ends_with(' ')) << width;
      joined += (joined.empty() ? "" : " ") + row;
    }
    EXPECT_EQ(joined, notice) << width;  // every break was at a blank
  }
}

}  // namespace
}  // namespace tarvesto
