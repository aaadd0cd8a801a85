/*
 * Checks reading a number at a prompt and writing one at the cursor, both through a console made
 * of a real screen and a scripted keyboard. The reading tests load the keys first, then build the
 * console, call read_number and look at the value and the cursor. The writing tests need no keys
 * and compare screen cells and the cursor instead.
 */
#include "console/number_io.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "console/screen_text.h"

namespace tarvesto {
namespace {

/// A console whose keys come from a script.
class NumberIoTest : public ::testing::Test {
 protected:
  // Replaces the keyboard object, so call it before console(), which passes on whichever keyboard
  // is current.
  void type(std::string_view keys) { keyboard_ = std::make_unique<ScriptedKeyboard>(keys); }
  Console console() { return Console(screen_, *keyboard_); }

  Screen screen_;
  std::unique_ptr<ScriptedKeyboard> keyboard_ = std::make_unique<ScriptedKeyboard>("");
};

struct AnswerCase {
  const char* keys;
  Real value;
};

// The line is edited before it is read: in "12\b5" the backspace removes the 2, leaving 15.
// Reading then stops at the first character that cannot continue the number, and an answer without
// a leading number gives 0.
constexpr AnswerCase answer_cases[] = {
    {"3x\r", 3},       {"x3\r", 0},  {"\r", 0},       {"&H2\r", 2},
    {"-2.5\r", -2.5L}, {"4 5\r", 4}, {"12\b5\r", 15}, {" 7\r", 7},
};

TEST_F(NumberIoTest, ReadNumberReadsTheTypedAnswer) {
  for (const auto& test : answer_cases) {
    type(test.keys);
    Console answers = console();
    EXPECT_EQ(read_number(answers, "Number:  "), test.value) << "keys «" << test.keys << "»";
  }
}

TEST_F(NumberIoTest, ReadNumberWritesThePromptAndEndsTheLine) {
  type("42\r");
  Console answers = console();
  screen_.set_cursor(16, 1);
  EXPECT_EQ(read_number(answers, "Slot:  "), 42);
  EXPECT_EQ(row_text(screen_, 16), "Slot:  42");
  EXPECT_EQ(screen_.cursor_row(), 17);
  EXPECT_EQ(screen_.cursor_column(), 1);
}

TEST_F(NumberIoTest, ReadNumberCanKeepTheLine) {
  type("42\r");
  Console answers = console();
  screen_.set_cursor(16, 1);
  EXPECT_EQ(read_number(answers, "Slot:  ", true), 42);
  EXPECT_EQ(screen_.cursor_row(), 16);
  // The seven characters of the prompt and the two digits fill columns 1 to 9, so the cursor waits
  // in column 10.
  EXPECT_EQ(screen_.cursor_column(), 10);
}

struct WriteCase {
  Real value;
  const char* written;
};

constexpr WriteCase write_cases[] = {{5, " 5 "}, {-2, "-2 "}, {0.5L, " .5 "}, {1e20L, " 1E+20 "}};

TEST_F(NumberIoTest, WriteNumberWritesTheTextAndOneBlank) {
  for (const auto& test : write_cases) {
    screen_.clear();
    // Must follow clear(), which moves the cursor to row 1, column 1.
    screen_.set_cursor(3, 10);
    Console output = console();
    write_number(output, test.value);
    const std::string written = test.written;
    for (std::size_t i = 0; i < written.size(); ++i) {
      EXPECT_EQ(screen_.cell(3, 10 + static_cast<int>(i)), static_cast<unsigned char>(written[i]))
          << "value " << test.value << " at " << i;
    }
    // The cursor proves the closing blank was written: " 5 " from column 10 ends with the cursor
    // in column 13.
    EXPECT_EQ(screen_.cursor_column(), 10 + static_cast<int>(written.size()));
  }
}

// The blank belongs to the piece: « 12 » does not fit into three cells.
TEST_F(NumberIoTest, WriteNumberMovesWholeToTheNextRowWhenItDoesNotFit) {
  Console output = console();
  screen_.set_cursor(5, 78);
  write_number(output, 12);
  EXPECT_EQ(row_text(screen_, 5), "");
  EXPECT_EQ(row_text(screen_, 6), " 12");
  EXPECT_EQ(screen_.cursor_column(), 5);

  // The exact fit: " 5 " takes columns 78 to 80 and stays on row 8, and filling column 80 moves
  // the cursor to row 9 at once.
  screen_.set_cursor(8, 78);
  write_number(output, 5);
  EXPECT_EQ(screen_.cell(8, 79), '5');
  EXPECT_EQ(screen_.cursor_row(), 9);
  EXPECT_EQ(screen_.cursor_column(), 1);
}

}  // namespace
}  // namespace tarvesto
