#include "entry/coefficient_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "console/screen_text.h"
#include "support/screen_test.h"

namespace tarvesto {
namespace {

using namespace std::string_literals;

/// The entry run on its own over a screen that the test can prepare.
class CoefficientEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { screen_.clear(); }

  /// Runs the entry from the cell; true when Enter or Esc ended it, false
  /// when the keys ran out while it was still waiting.
  bool run(int row, int column, std::string_view keys) {
    ScriptedKeyboard keyboard(keys);
    Console console(screen_, keyboard);
    console.set_cursor(row, column);
    try {
      entered_ = enter_coefficients(console);
      return true;
    } catch (const InputClosed&) {
      return false;
    }
  }

  void fill_row(int row, char character) {
    for (int column = 1; column <= Screen::columns; ++column) {
      screen_.set_cell(row, column, static_cast<unsigned char>(character));
    }
  }

  [[nodiscard]] std::string row(int number) const { return row_text(screen_, number); }
  void expect_cursor(int row, int column, bool visible) const {
    EXPECT_EQ(screen_.cursor_row(), row);
    EXPECT_EQ(screen_.cursor_column(), column);
    EXPECT_EQ(screen_.cursor_visible(), visible);
  }

  Screen screen_;
  /// What the entry returned: the polynomial on Enter, nothing on Esc.
  std::optional<Polynomial> entered_{Polynomial{.degree = 5, .coefficients = {}}};
};

TEST_F(CoefficientEntryTest, WhileTypingTheCursorIsVisibleAfterTheLine) {
  EXPECT_FALSE(run(18, 1, "1,-2,,3.50"));
  EXPECT_EQ(row(18), "1,-2,0,3.50");
  expect_cursor(18, 12, true);
}

TEST_F(CoefficientEntryTest, EnterReturnsTheLinesPolynomialAndHidesTheCursor) {
  EXPECT_TRUE(run(18, 1, "1,-2,,3.50\r"));
  EXPECT_EQ(entered_->degree, 3);
  EXPECT_EQ(entered_->at_power(3), 1);
  EXPECT_EQ(entered_->at_power(2), -2);
  EXPECT_EQ(entered_->at_power(1), 0);
  EXPECT_EQ(entered_->at_power(0), 3.5L);
  // Nothing is written on Enter: the line stays as it was last drawn.
  EXPECT_EQ(row(18), "1,-2,0,3.50");
  expect_cursor(18, 12, false);
}

TEST_F(CoefficientEntryTest, EnterOnAnEmptyLineReturnsTheEmptyPolynomial) {
  EXPECT_TRUE(run(18, 1, "\r"));
  EXPECT_TRUE(is_empty(*entered_));
  EXPECT_EQ(row(18), "");
}

TEST_F(CoefficientEntryTest, EscDropsTheLineWhateverWasTypedAndHidesTheCursor) {
  for (const std::string typed : {"", "1,-2,0,3.5", "2.500,", "0"}) {
    SetUp();
    EXPECT_TRUE(run(18, 1, typed + "\x1b" + "7\r")) << typed;
    EXPECT_FALSE(entered_.has_value()) << typed;
    EXPECT_FALSE(screen_.cursor_visible());
  }
}

/// A refused paste, what the row below the line says meanwhile, and where.
struct RefusalCase {
  const char* name;
  int start_row;
  std::string keys;  ///< typed before the paste
  std::string paste;
  int notice_row;
  const char* notice;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class PasteRefusalTest : public CoefficientEntryTest,
                         public ::testing::WithParamInterface<RefusalCase> {};

// The notice stands while the entry waits, over whatever the row held, and
// the next key finds the row as it was and the line as it was.
TEST_P(PasteRefusalTest, SaysWhyUntilTheNextKeyAndTypesNothing) {
  const RefusalCase& c = GetParam();
  fill_row(c.notice_row, '#');
  EXPECT_FALSE(run(c.start_row, 1, c.keys + testing::pasted(c.paste)));
  EXPECT_EQ(row(c.notice_row), c.notice);
  EXPECT_EQ(row(c.start_row), c.keys);
  expect_cursor(c.start_row, static_cast<int>(c.keys.size()) + 1, true);

  SetUp();
  fill_row(c.notice_row, '#');
  EXPECT_TRUE(run(c.start_row, 1, c.keys + testing::pasted(c.paste) + "\r"));
  EXPECT_EQ(row(c.notice_row), std::string(80, '#'));
  EXPECT_EQ(row(c.start_row), c.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, PasteRefusalTest,
    ::testing::Values(
        RefusalCase{"UnicodeMinus", 18, "", "1, \0"s + "2, 0, 3.5", 19,
                    "Paste not typed: a character the screen cannot show is not part of a number"},
        RefusalCase{"Letter", 18, "5,", "3x", 19, "Paste not typed: 'x' is not part of a number"},
        RefusalCase{"Control", 18, "", "1\x1b", 19, "Paste not typed: Esc is not part of a number"},
        RefusalCase{"MinusInside", 18, "", "1-2", 19,
                    "Paste not typed: '-' stands only at the start of a number"},
        RefusalCase{"TenCoefficients", 18, "", "1 2 3 4 5 6 7 8 9 10", 19,
                    "Paste not typed: a polynomial has at most 9 coefficients"},
        RefusalCase{"OnRow24TheMessageRow", 24, "", "1.2.3", 13,
                    "Paste not typed: a number holds one '.' at most"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

struct ScreenCase {
  const char* name;
  std::string keys;
  const char* line;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class EntryScreenTest : public CoefficientEntryTest,
                        public ::testing::WithParamInterface<ScreenCase> {};

// Stale characters would show if a removed character were not blanked.
TEST_P(EntryScreenTest, RowShowsTheLineFollowedByBlanks) {
  run(18, 1, GetParam().keys);
  EXPECT_EQ(row(18), GetParam().line);
  expect_cursor(18, static_cast<int>(std::string(GetParam().line).size()) + 1, true);
}

INSTANTIATE_TEST_SUITE_P(Keys, EntryScreenTest,
                         ::testing::Values(ScreenCase{"Backspace", "123\b\b", "1"},
                                           ScreenCase{"BackspaceOverComma", "1,\b", "1"},
                                           ScreenCase{"BackspaceWholeLine", "1,2\b\b\b", ""},
                                           ScreenCase{"CleanUp", "2.500,", "2.5,"},
                                           ScreenCase{"CleanUpOfPoint", "10.00,", "10,"},
                                           ScreenCase{"CleanUpThenBackspace", "2.500,\b", "2.5"},
                                           ScreenCase{"ReplacedZero", ",\b7", "7"},
                                           ScreenCase{"ExtendedKeyAndScanCodeIgnored",
                                                      "1\0"
                                                      "3"
                                                      "2"s,
                                                      "12"}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(CoefficientEntryTest, TheRestOfTheRowIsNotCleared) {
  fill_row(18, '#');
  run(18, 1, "12");
  EXPECT_EQ(row(18), "12" + std::string(78, '#'));
}

TEST_F(CoefficientEntryTest, CleanUpAlsoBlanksTheCellAfterTheLine) {
  fill_row(18, '#');
  run(18, 1, "2.500,");
  // The comma took the cell of the first removed zero; column 5 held the
  // second and column 6 was the cell after the line.
  EXPECT_EQ(row(18), "2.5,  " + std::string(74, '#'));
}

TEST_F(CoefficientEntryTest, LongLineWrapsOntoTheNextRow) {
  run(18, 76, "123456789");
  EXPECT_EQ(row(18), std::string(75, ' ') + "12345");
  EXPECT_EQ(row(19), "6789");
  expect_cursor(19, 5, true);
}

TEST_F(CoefficientEntryTest, BackspaceStepsBackAcrossTheRowBoundary) {
  run(18, 79, "123\b");
  EXPECT_EQ(row(18), std::string(78, ' ') + "12");
  EXPECT_EQ(row(19), "");
  expect_cursor(19, 1, true);

  SetUp();
  run(18, 79, "123\b\b");
  EXPECT_EQ(row(18), std::string(78, ' ') + "1");
  expect_cursor(18, 80, true);
}

TEST_F(CoefficientEntryTest, CleanUpBlanksAcrossTheRowBoundary) {
  fill_row(19, '#');
  // "2.500" takes columns 77 to 80 and column 1 of row 19.
  run(18, 77, "2.500,");
  EXPECT_EQ(row(18), std::string(76, ' ') + "2.5,");
  EXPECT_EQ(row(19), "  " + std::string(78, '#'));
  expect_cursor(19, 1, true);
}

TEST_F(CoefficientEntryTest, LineStopsAtTheEndOfRow24WithoutScrolling) {
  fill_row(1, 'T');
  fill_row(25, 'L');
  EXPECT_TRUE(run(24, 75, "1234567,.-\b9\r"));
  EXPECT_EQ(row(24), std::string(74, ' ') + "123459");
  EXPECT_EQ(row(1), std::string(80, 'T'));
  EXPECT_EQ(row(25), std::string(80, 'L'));
  EXPECT_EQ(entered_->at_power(0), 123459);
}

TEST_F(CoefficientEntryTest, FullLineKeepsTheCursorOnItsLastCharacter) {
  run(24, 75, "123456");
  expect_cursor(24, 80, true);
  SetUp();
  run(24, 75, "12345");
  expect_cursor(24, 80, true);
}

TEST_F(CoefficientEntryTest, CleanUpAtTheEndOfRow24LeavesRow25Alone) {
  fill_row(25, 'L');
  // The cell after "1.0" would be row 25, column 1.
  run(24, 78, "1.0,");
  EXPECT_EQ(row(24), std::string(77, ' ') + "1,");
  EXPECT_EQ(row(25), std::string(80, 'L'));
  expect_cursor(24, 80, true);
  EXPECT_EQ(screen_.clamped_positions(), 0);
}

}  // namespace
}  // namespace tarvesto
