#include "console/console.h"

#include <gtest/gtest.h>

#include <memory>

#include "console/screen_text.h"
#include "support/screen_test.h"

namespace tarvesto {
namespace {

using testing::backspace;
using testing::enter;
using testing::escape;
using testing::f1;

/// A console over a cleared screen whose keys come from a script.
class ConsoleTest : public ::testing::Test {
 protected:
  void script(std::string_view keys) {
    keyboard = std::make_unique<ScriptedKeyboard>(keys);
    console = std::make_unique<Console>(screen, *keyboard);
    console->clear_screen();
  }

  [[nodiscard]] std::string row(int number) const { return row_text(screen, number); }

  Screen screen;
  std::unique_ptr<ScriptedKeyboard> keyboard;
  std::unique_ptr<Console> console;
};

TEST_F(ConsoleTest, FitRuleMovesShortTextsToTheNextRowOnly) {
  script("");
  console->set_cursor(5, 75);
  console->write_text("0123456789");
  EXPECT_EQ(row(6), "0123456789");
  EXPECT_EQ(row(5), "");

  const std::string long_text(85, 'y');
  console->set_cursor(10, 75);
  console->write_text(long_text);
  EXPECT_EQ(row(10), std::string(74, ' ') + "yyyyyy");
  EXPECT_EQ(row(11), std::string(79, 'y'));
}

TEST_F(ConsoleTest, TextEndingInColumn80LeavesCursorOnNextRow) {
  script("");
  console->set_cursor(3, 71);
  console->write_text("0123456789");
  EXPECT_EQ(console->cursor_row(), 4);
  EXPECT_EQ(console->cursor_column(), 1);
}

TEST_F(ConsoleTest, LegendOnRow25DoesNotScroll) {
  script("");
  console->set_cursor(1, 1);
  console->write_text("Tarvesto");
  console->set_cursor(25, 1);
  console->write_text("F1 - Help");
  console->tab_to(40);
  console->write_text("Esc - Quit");
  EXPECT_EQ(row(1), "Tarvesto");
  EXPECT_EQ(row(25), "F1 - Help" + std::string(30, ' ') + "Esc - Quit");
}

TEST_F(ConsoleTest, TabToBlanksUpToTheColumnAndEndsLineWhenPastIt) {
  script("");
  console->set_cursor(7, 1);
  console->write_text("abcdefgh");
  console->set_cursor(7, 3);
  console->tab_to(6);
  EXPECT_EQ(row(7), "ab   fgh");
  EXPECT_EQ(console->cursor_column(), 6);

  console->tab_to(6);
  EXPECT_EQ(console->cursor_row(), 7);
  console->tab_to(2);
  EXPECT_EQ(console->cursor_row(), 8);
  EXPECT_EQ(console->cursor_column(), 2);
}

TEST_F(ConsoleTest, EndLineOnRow25ScrollsTheRowsAbove) {
  script("");
  console->set_cursor(2, 1);
  console->write_text("two");
  console->set_cursor(25, 1);
  console->write_text("legend");
  console->end_line();
  EXPECT_EQ(row(1), "two");
  EXPECT_EQ(row(25), "legend");
  EXPECT_EQ(console->cursor_row(), 24);
  EXPECT_EQ(console->cursor_column(), 1);
}

TEST_F(ConsoleTest, KeysArriveWholeFromPollAndAsOneCharacterFromWait) {
  script(f1 + f1 + "a");
  EXPECT_EQ(console->poll_key(), std::string("\0;", 2));
  EXPECT_EQ(console->wait_key(), std::string(1, '\0'));
  EXPECT_EQ(console->wait_key(), "a");
  EXPECT_THROW(console->wait_key(), InputClosed);
}

TEST_F(ConsoleTest, FunctionKeyTextsAreDeliveredUntilCleared) {
  script(f1 + f1);
  console->set_function_key_text(1, "ab");
  EXPECT_EQ(console->poll_key(), "a");
  EXPECT_EQ(console->poll_key(), "b");
  console->clear_function_keys();
  EXPECT_EQ(console->poll_key(), std::string(keys::f1));
}

struct LineCase {
  const char* name;
  std::string keys;
  std::string typed;
  std::string shown;  ///< row 4, where the prompt stood

  friend void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }
};

class ReadLineTest : public ConsoleTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ReadLineTest, ReturnsWhatWasTypedAndShowsIt) {
  const LineCase& c = GetParam();
  script(c.keys);
  console->set_cursor(4, 1);
  EXPECT_EQ(console->read_line("Prompt:  ", false), c.typed);
  EXPECT_EQ(row(4), c.shown);
  EXPECT_EQ(console->cursor_row(), 5);
  EXPECT_EQ(console->cursor_column(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Editing, ReadLineTest,
    ::testing::Values(LineCase{"Plain", "42" + enter, "42", "Prompt:  42"},
                      LineCase{"Backspace", "12" + backspace + "3" + enter, "13", "Prompt:  13"},
                      LineCase{"LeftArrowDeletes", "12" + std::string(keys::left_arrow) + enter,
                               "1", "Prompt:  1"},
                      LineCase{"BackspaceOnEmpty", backspace + "7" + enter, "7", "Prompt:  7"},
                      LineCase{"EscapeErasesAll", "123" + escape + "9" + enter, "9", "Prompt:  9"},
                      LineCase{"OtherExtendedKeyIsNul",
                               "1" + testing::extended(keys::scan::up) + enter,
                               std::string("1\0", 2), "Prompt:  1"},
                      LineCase{"EnterAlone", enter, "", "Prompt:"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(ConsoleTest, ReadLineStopsAt255Characters) {
  script(std::string(300, '5') + enter);
  console->set_cursor(1, 1);
  EXPECT_EQ(console->read_line("", false), std::string(max_line_length, '5'));
}

TEST_F(ConsoleTest, BackspaceAfterColumn80StepsToTheRowAbove) {
  script(std::string(11, 'a') + backspace + enter);
  console->set_cursor(8, 70);
  const std::string typed = console->read_line("", true);
  EXPECT_EQ(typed, std::string(10, 'a'));
  EXPECT_EQ(row(8), std::string(69, ' ') + std::string(10, 'a'));
  EXPECT_EQ(console->cursor_row(), 8);
  EXPECT_EQ(console->cursor_column(), 80);
}

TEST_F(ConsoleTest, ReadLineEchoWrapsInsteadOfFitting) {
  script("0123456789" + enter);
  console->set_cursor(6, 75);
  console->read_line("", false);
  EXPECT_EQ(row(6), std::string(74, ' ') + "012345");
  EXPECT_EQ(row(7), "6789");
}

TEST_F(ConsoleTest, KeepLineLeavesCursorAfterAnswerAndRestoresVisibility) {
  script("3" + enter);
  console->set_cursor(25, 1);
  console->read_line("Store:  ", true);
  EXPECT_EQ(console->cursor_row(), 25);
  EXPECT_EQ(console->cursor_column(), 10);
  EXPECT_FALSE(screen.cursor_visible());
}

}  // namespace
}  // namespace tarvesto
