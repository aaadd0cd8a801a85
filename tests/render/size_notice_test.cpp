/*
 * Checks the text shown on a terminal that is too small, and the wrapping that fits it into the
 * terminal's width. The notice is compared whole for two sizes, then wrapped at a range of widths
 * to see that the sizes in it stay readable on few rows. The wrapping is also tested on its own
 * with short texts, one for each edge of its rule.
 */
#include "render/size_notice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarvesto {
namespace {

// Sizes go in rows first and come out columns first: {1, 65535} is named 65535x1.
TEST(SizeNoticeTest, NamesTheLeastSizeThatWorksAndTheTerminalsOwn) {
  EXPECT_EQ(size_notice({23, 80}),
            "80x24 or more needed (this one is 80x23): Tarvesto needs a terminal of at least 80 "
            "columns and 24 rows");
  EXPECT_EQ(size_notice({1, 65535}),
            "80x24 or more needed (this one is 65535x1): Tarvesto needs a terminal of at least 80 "
            "columns and 24 rows");
}

// A terminal of five rows shows the first five rows of the notice: they name
// the size needed, on the first row, and the terminal's own.
TEST(SizeNoticeTest, FiveRowsShowTheSizeNeededAndTheTerminalsOwnAtEveryWidth) {
  // Five is the least width that holds "80x24" on one row.
  for (int width = 5; width <= 90; ++width) {
    const std::vector<std::string> rows = wrap_at_blanks(size_notice({5, width}), width);
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(rows.empty()) << width;
    EXPECT_TRUE(rows.front().starts_with("80x24")) << width << ": " << rows.front();
    if (width < 12) {
      continue;  // "(this one is" needs twelve columns to stand on a row
    }
    std::string shown;
    // Joins just the rows that a terminal of five rows has room for; a size that wraps to the
    // sixth row counts as not shown.
    for (std::size_t row = 0; row < rows.size() && row < 5; ++row) {
      shown += rows[row] + " ";
    }
    EXPECT_NE(shown.find(std::to_string(width) + "x5"), std::string::npos)
        << width << ": " << shown;
  }
  // At width 12, "80x24 or more" would take 13 columns, so "more" moves down, and the terminal's
  // own size lands on the fourth row.
  EXPECT_EQ(wrap_at_blanks(size_notice({5, 12}), 12),
            (std::vector<std::string>{"80x24 or", "more needed", "(this one is",
                                      "12x5):", "Tarvesto", "needs a", "terminal of", "at least 80",
                                      "columns and", "24 rows"}));
}

struct WrapCase {
  const char* name;
  std::string text;
  int width;
  std::vector<std::string> rows;
};

void PrintTo(const WrapCase& the_case, std::ostream* out) { *out << the_case.name; }

class WrapAtBlanksTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapAtBlanksTest, BreaksOnlyAtBlanks) {
  EXPECT_EQ(wrap_at_blanks(GetParam().text, GetParam().width), GetParam().rows);
}

// A row is filled up to and including the width: "ab cd" stays whole at 5 and breaks at 4. A word
// is cut only when it is longer than a row, and starts on a row of its own. Empty text gives no
// rows, not one empty row.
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
      return std::string(test_case.param.name);
    });

TEST(WrapAtBlanksTest, TheNoticeAtEveryWidthKeepsItsWordsWholeAndItsRowsInTheWidth) {
  const std::string notice = size_notice({20, 12345});
  for (int width = 12; width <= 90; ++width) {
    const std::vector<std::string> rows = wrap_at_blanks(notice, width);
    std::string joined;
    for (const std::string& row : rows) {
      EXPECT_LE(static_cast<int>(row.size()), width) << width;
      EXPECT_FALSE(row.starts_with(' ') || row.ends_with(' ')) << width;
      // Rows are joined with one blank each, so a word cut in two would gain a blank and differ
      // from the notice. The longest word, "12345x20):", has ten characters and fits from width 12
      // on.
      joined += (joined.empty() ? "" : " ") + row;
    }
    EXPECT_EQ(joined, notice) << width;  // every break was at a blank
  }
}

}  // namespace
}  // namespace tarvesto
