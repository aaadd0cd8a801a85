// The copy command's page on a prepared table: what is shown, what reaches
// the clipboard, and a page too long for row 19 that still never scrolls.
#include "ops/copy_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "console/clipboard.h"
#include "console/keyboard.h"
#include "console/screen_text.h"
#include "poly/full_precision.h"

namespace tarvesto {
namespace {

using testing::polynomial;

/// Keeps what it is given, or refuses everything.
class RecordingClipboard final : public Clipboard {
 public:
  explicit RecordingClipboard(bool takes) : takes_(takes) {}
  bool copy(std::string_view text) override {
    if (takes_) {
      copied.emplace_back(text);
    }
    return takes_;
  }
  std::vector<std::string> copied;

 private:
  bool takes_;
};

struct CopyRun {
  Screen screen;
  std::vector<std::string> copied;
};

/// Runs "c" with the keys on the table, with a clipboard that takes the
/// text, one that refuses it, or none.
enum class Board { taking, refusing, none };

CopyRun run_copy(PolynomialTable& table, std::string_view keys, Board board) {
  CopyRun run;
  ScriptedKeyboard keyboard(keys);
  RecordingClipboard clipboard(board == Board::taking);
  Console console(run.screen, keyboard, board == Board::none ? nullptr : &clipboard);
  copy_command(console, table);
  run.copied = clipboard.copied;
  return run;
}

PolynomialTable table_of(std::initializer_list<std::string_view> lists) {
  PolynomialTable table;
  int slot = 1;
  for (const std::string_view list : lists) {
    table.slot(slot++).polynomial = testing::polynomial(list);
  }
  condense_table(table);
  return table;
}

TEST(CopyCommandTest, ShowsTheListAndThePolynomialInXAndSaysWhereTheListWent) {
  for (const Board board : {Board::taking, Board::refusing, Board::none}) {
    SCOPED_TRACE(static_cast<int>(board));
    PolynomialTable table = table_of({"7", "1,-2,0,3.5"});
    const CopyRun run = run_copy(table, "2\rx", board);
    EXPECT_EQ(row_text(run.screen, 16), "Enter the number of the polynomial to copy:  2");
    EXPECT_EQ(row_text(run.screen, 19), "The coefficients at full precision:");
    EXPECT_EQ(row_text(run.screen, 20), "1,-2,0,3.5");
    EXPECT_EQ(row_text(run.screen, 21), "x^3 - 2*x^2 + 3.5");
    EXPECT_EQ(row_text(run.screen, 22), board == Board::taking ? copied_notice : select_notice);
    EXPECT_EQ(row_text(run.screen, 23), "Press any key");
    EXPECT_EQ(run.copied, board == Board::taking ? std::vector<std::string>{"1,-2,0,3.5"}
                                                 : std::vector<std::string>{});
  }
}

TEST(CopyCommandTest, AnEmptySlotOrTheWorkSlotCopiesTheZeroPolynomial) {
  for (const char* keys : {"4\rx", "0\rx", "12\rx"}) {
    PolynomialTable table = table_of({"1,2"});
    const CopyRun run = run_copy(table, keys, Board::taking);
    EXPECT_EQ(row_text(run.screen, 20), "0") << keys;
    EXPECT_EQ(row_text(run.screen, 21), "0") << keys;
    EXPECT_EQ(run.copied, std::vector<std::string>{"0"}) << keys;
  }
}

/// A value whose shortest spelling is the longest one: a sign, 21 digits,
/// a point and a four-digit exponent.
constexpr const char* longest = "-1.18007404805306429784e-4912";

TEST(CopyCommandTest, TheLongestPageStartsHigherAndEndsOnRow25WithoutScrolling) {
  PolynomialTable table;
  Polynomial& nine = table.slot(1).polynomial;
  nine.degree = 8;
  for (Real& coefficient : nine.coefficients) {
    coefficient = std::strtold(longest, nullptr);
  }
  condense_table(table);
  const CopyRun run = run_copy(table, "1\rx", Board::taking);
  EXPECT_EQ(run.screen.scrolls(), 0);
  EXPECT_EQ(run.screen.clamped_positions(), 0);
  EXPECT_EQ(row_text(run.screen, 13), "The coefficients at full precision:");
  EXPECT_EQ(row_text(run.screen, 24), copied_notice);
  EXPECT_EQ(row_text(run.screen, 25), "Press any key");
  // No number is split between rows: the rows joined are the list.
  std::string shown;
  for (int row = 14; row <= 18; ++row) {
    shown += row_text(run.screen, row);
  }
  ASSERT_EQ(run.copied.size(), 1U);
  EXPECT_EQ(shown, run.copied[0]);
  EXPECT_EQ(row_text(run.screen, 19).rfind("-1.18007404805306429784e-4912*x^8 - ", 0), 0U);
  EXPECT_EQ(row_text(run.screen, 23), "- 1.18007404805306429784e-4912");
}

TEST(CopyCommandTest, EveryPageOfOneToNineLongestCoefficientsFitsTheScreen) {
  for (int degree = 0; degree <= max_degree; ++degree) {
    Polynomial polynomial;
    polynomial.degree = degree;
    for (int power = 0; power <= degree; ++power) {
      polynomial.at_power(power) = std::strtold(longest, nullptr);
    }
    for (const bool copied : {true, false}) {
      const auto lines = copy_page_lines(polynomial, copied);
      const int start = copy_page_row(lines);
      EXPECT_LE(start, 19);
      EXPECT_GE(start, 13) << degree;
    }
  }
}

}  // namespace
}  // namespace tarvesto
