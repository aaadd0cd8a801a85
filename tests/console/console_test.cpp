/*
 * Checks how a Console places text, moves its cursor, takes keys and edits typed answers, with no
 * terminal involved: keys come from a ScriptedKeyboard and results are read back from a Screen. A
 * test calls script() first, then sets the cursor, writes or reads, and compares rows and cursor
 * positions. Plain tests cover writing, tabs, scrolling and pastes, while tables of cases drive
 * the line editor. Rows and columns count from 1, up to 25 and 80.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/screen_text.h"
#include "support/screen_test.h"

namespace tarvesto {
namespace {

using testing::backspace;
using testing::enter;
using testing::escape;
using testing::f1;
using testing::pasted;

/// A console over a cleared screen whose keys come from a script.
class ConsoleTest : public ::testing::Test {
 protected:
  // Must run before anything else in a test, since both pointers are null until then. The keyboard
  // is made first because the console is built on it. A test that loops calls this again to get an
  // unread script and a new console on the same screen.
  void script(std::string_view keys) {
    keyboard = std::make_unique<ScriptedKeyboard>(keys);
    console = std::make_unique<Console>(screen, *keyboard);
    console->clear_screen();
  }

  // The text comes without its trailing blanks, so "" means a blank row. Blanks written at the end
  // of a row do not show here, which is why tests check the cursor column as well.
  [[nodiscard]] std::string row(int number) const { return row_text(screen, number); }

  // Declared first so that it is destroyed last, after the console that was built on it.
  Screen screen;
  std::unique_ptr<ScriptedKeyboard> keyboard;
  std::unique_ptr<Console> console;
};

TEST_F(ConsoleTest, FitRuleMovesShortTextsToTheNextRowOnly) {
  script("");
  // Columns 75 to 80 give 6 cells, too few for 10 characters, so the whole text moves to row 6.
  console->set_cursor(5, 75);
  console->write_text("0123456789");
  EXPECT_EQ(row(6), "0123456789");
  EXPECT_EQ(row(5), "");

  // No row can hold 85 characters, so moving down would not help: the text starts where the cursor
  // stands, with 6 characters on row 10 and 79 on row 11.
  const std::string long_text(85, 'y');
  console->set_cursor(10, 75);
  console->write_text(long_text);
  EXPECT_EQ(row(10), std::string(74, ' ') + "yyyyyy");
  EXPECT_EQ(row(11), std::string(79, 'y'));
}

// Exactly 80 characters still take the fit rule; 81 do not.
TEST_F(ConsoleTest, FitRuleHoldsForATextOfExactly80Characters) {
  script("");
  // Column 2 leaves 79 cells, one too few. The text moves to row 6, fills it, and the cursor goes
  // on to row 7.
  console->set_cursor(5, 2);
  console->write_text(std::string(80, 'e'));
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), std::string(80, 'e'));
  EXPECT_EQ(console->cursor_row(), 7);
  EXPECT_EQ(console->cursor_column(), 1);

  // One character more than a row: 79 stay on row 10 and 2 run over to row 11.
  console->set_cursor(10, 2);
  console->write_text(std::string(81, 'o'));
  EXPECT_EQ(row(10), " " + std::string(79, 'o'));
  EXPECT_EQ(row(11), "oo");
}

TEST_F(ConsoleTest, TextEndingInColumn80LeavesCursorOnNextRow) {
  script("");
  // Ten characters from column 71 end exactly in column 80. The cursor moves on at once, not when
  // the next character is written.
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
  // The text before ends in column 9, so the tab writes 30 blanks, from column 10 to 39. Row 1
  // would lose its title if the screen scrolled.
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
  // Blanks replace c, d and e in columns 3 to 5; the f in column 6, the target, stays.
  console->tab_to(6);
  EXPECT_EQ(row(7), "ab   fgh");
  EXPECT_EQ(console->cursor_column(), 6);

  console->tab_to(6);
  EXPECT_EQ(console->cursor_row(), 7);
  // Column 2 lies behind the cursor in column 6, so the line is ended first and the tab then runs
  // on row 8. A tab to the column the cursor is already in, as above, does nothing.
  console->tab_to(2);
  EXPECT_EQ(console->cursor_row(), 8);
  EXPECT_EQ(console->cursor_column(), 2);
}

// A column past 80 is taken as 80: blanks run to the end of the row and
// stop there, with nothing written on the next row.
TEST_F(ConsoleTest, TabToPastColumn80StopsAtColumn80) {
  script("");
  console->set_cursor(3, 1);
  console->write_text("keep");
  console->set_cursor(4, 1);
  console->write_text("next");
  for (const int column : {81, 120, 100000}) {
    console->set_cursor(3, 5);
    console->tab_to(column);
    EXPECT_EQ(console->cursor_row(), 3) << column;
    EXPECT_EQ(console->cursor_column(), 80) << column;
    EXPECT_EQ(row(3), "keep") << column;
    EXPECT_EQ(row(4), "next") << column;
  }
  EXPECT_EQ(screen.scrolls(), 0);
}

TEST_F(ConsoleTest, EndLineOnRow25ScrollsTheRowsAbove) {
  script("");
  console->set_cursor(2, 1);
  console->write_text("two");
  console->set_cursor(25, 1);
  console->write_text("legend");
  // Only the rows above 25 move: "two" goes from row 2 to row 1, the legend stays, and the cursor
  // lands on row 24.
  console->end_line();
  EXPECT_EQ(row(1), "two");
  EXPECT_EQ(row(25), "legend");
  EXPECT_EQ(console->cursor_row(), 24);
  EXPECT_EQ(console->cursor_column(), 1);
  EXPECT_EQ(screen.scrolls(), 1);
}

TEST_F(ConsoleTest, KeysArriveWholeFromPollAndAsOneCharacterFromWait) {
  // F1 is an extended key. Polling returns it whole, while waiting reduces it to a single NUL and
  // leaves no second half behind, so the next wait gets the a. When the script is used up, waiting
  // throws.
  script(f1 + f1 + "a");
  EXPECT_EQ(console->poll_key(), keys::f1_key);
  EXPECT_EQ(console->wait_key(), Key::of('\0'));
  EXPECT_EQ(console->wait_key(), Key::of('a'));
  EXPECT_THROW(console->wait_key(), InputClosed);
}

TEST_F(ConsoleTest, APasteNeitherClosesAPauseNorReachesTheMainScreen) {
  // Waiting and polling pass over a paste and return the key after it. Only wait_key_or_paste
  // hands the paste over, as one value with its text.
  script(pasted("=1\r") + "x" + pasted("2") + "y" + pasted("3") + "z");
  EXPECT_EQ(console->wait_key(), Key::of('x'));
  EXPECT_EQ(console->poll_key(), Key::of('y'));
  EXPECT_EQ(console->wait_key_or_paste(), KeyboardInput(Paste{"3"}));
  EXPECT_EQ(console->wait_key_or_paste(), KeyboardInput(Key::of('z')));
}

struct LineCase {
  const char* name;
  std::string keys;
  // The answer returned, which can differ from the row: a NUL is part of it but shows nothing.
  std::string typed;
  std::string shown;  ///< row 4, where the prompt stood

  // Makes a failing case print its name instead of the bytes of the struct.
  friend void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }
};

class ReadLineTest : public ConsoleTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ReadLineTest, ReturnsWhatWasTypedAndShowsIt) {
  const LineCase& c = GetParam();
  script(c.keys);
  console->set_cursor(4, 1);
  // With false, Enter also ends the line, so the cursor is expected at the start of row 5.
  EXPECT_EQ(console->read_line("Prompt:  ", false), c.typed);
  EXPECT_EQ(row(4), c.shown);
  EXPECT_EQ(console->cursor_row(), 5);
  EXPECT_EQ(console->cursor_column(), 1);
}

// The prompt takes 9 columns, so 70 characters fill columns 10 to 79 and a further key is ignored.
// A paste is typed whole or not at all: blanks and line breaks are dropped, but "1 0" is refused
// because it would become 10. The NUL case gives its length, as a plain literal would end at the
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Editing, ReadLineTest,
    ::testing::Values(
        LineCase{"Plain", "42" + enter, "42", "Prompt:  42"},
        LineCase{"Backspace", "12" + backspace + "3" + enter, "13", "Prompt:  13"},
        LineCase{"LeftArrowDeletes", "12" + std::string(keys::left_arrow) + enter, "1",
                 "Prompt:  1"},
        LineCase{"BackspaceOnEmpty", backspace + "7" + enter, "7", "Prompt:  7"},
        LineCase{"EscapeErasesAll", "123" + escape + "9" + enter, "9", "Prompt:  9"},
        LineCase{"OtherExtendedKeyIsNul", "1" + testing::extended(keys::scan::up) + enter,
                 std::string("1\0", 2), "Prompt:  1"},
        LineCase{"EnterAlone", enter, "", "Prompt:"},
        LineCase{"PasteTypesAllButBlanksAndLineBreaks", "1" + pasted(" ,\t-3\r\n") + "4" + enter,
                 "1,-34", "Prompt:  1,-34"},
        LineCase{"PasteOfAWordAfterANumber", pasted("3 apples") + enter, "3apples",
                 "Prompt:  3apples"},
        LineCase{"PasteOfTwoNumbersTypesNothing", pasted("1 0") + pasted("1\t0") + enter, "",
                 "Prompt:"},
        LineCase{"PasteNeverJoinsTheNumberTyped", "1" + pasted("0") + pasted(" 0") + enter, "1",
                 "Prompt:  1"},
        LineCase{"PasteAfterASign", "-" + pasted("5") + enter, "-5", "Prompt:  -5"},
        LineCase{"PasteWithAControlTypesNothing",
                 "1" + pasted("2" + escape + "3") + pasted("4\b") + enter, "1", "Prompt:  1"},
        LineCase{"PasteThatFillsTheRowExactly", pasted(std::string(70, '7')) + "8" + enter,
                 std::string(70, '7'), "Prompt:  " + std::string(70, '7')},
        LineCase{"PastePastTheRowTypesNothing", "1" + pasted(std::string(70, '7')) + enter, "1",
                 "Prompt:  1"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The scripts reach an empty answer in three ways: at once, after a first Esc has erased "12", and
// after a backspace with nothing to delete. The result is nullopt, which keeps a withdrawn
// question apart from an empty answer given with Enter.
TEST_F(ConsoleTest, EscOnAnEmptyAnswerWithdrawsTheQuestion) {
  // The keys after the Esc are never read.
  for (const char* keys : {"\x1b"
                           "7\r",
                           "12\x1b\x1b"
                           "7\r",
                           "\b\x1b"
                           "7\r"}) {
    script(keys);
    console->set_cursor(4, 1);
    EXPECT_EQ(console->read_line("Prompt:  ", false), std::nullopt);
    EXPECT_EQ(row(4), "Prompt:");
    EXPECT_EQ(console->cursor_row(), 4) << "the line is not ended";
    EXPECT_EQ(console->cursor_column(), 10);
  }
}

/// A refused paste at a prompt on a row, and the row its notice stands on.
struct NoticeCase {
  int prompt_row;
  std::string paste;
  // The row below the prompt where there is room; for prompts on rows 24 and 25 it is
  // main_message_row, so row 25 is not covered.
  int notice_row;
  std::string notice;
};

// The notice covers its row until the next key, which finds the row, the
// answer and the cursor as they were.
TEST_F(ConsoleTest, ARefusedPasteSaysWhyBelowTheAnswerUntilTheNextKey) {
  const std::vector<NoticeCase> cases = {
      {4, "1 0", 5, "Paste not typed: an answer takes one number, and it would hold two"},
      {22, "2\x1b", 23, "Paste not typed: it holds Esc"},
      {23, std::string("\0", 1), 24,
       "Paste not typed: it holds a character the screen cannot show"},
      {24, "1\n2", main_message_row,
       "Paste not typed: an answer takes one number, and it would hold two"},
      {25, std::string(80, '4'), main_message_row,
       "Paste not typed: the answer has no room for it"},
  };
  for (const NoticeCase& c : cases) {
    // Each case runs twice: once with the script ending at the paste, to see the notice standing,
    // and once with a further key and Enter, to see the row restored.
    for (const bool answered : {false, true}) {
      script("3" + pasted(c.paste) + (answered ? "4" + enter : ""));
      // Fills the rows with 79 marks each, so that anything covered and not put back shows up.
      // Column 80 stays free, which keeps the cursor from wrapping or scrolling.
      for (int row_number = 1; row_number <= Screen::rows; ++row_number) {
        console->set_cursor(row_number, 1);
        console->write_text(std::string(Screen::columns - 1, '#'));
      }
      console->set_cursor(c.prompt_row, 1);
      // Without an answer the keys run out inside read_line, which throws and leaves the screen as
      // it was under the notice. With an answer no exception may come.
      try {
        EXPECT_EQ(console->read_line("Slot:  ", true), "34");
      } catch (const InputClosed&) {
        EXPECT_FALSE(answered);
      }
      EXPECT_EQ(row(c.notice_row), answered ? std::string(79, '#') : c.notice) << c.paste;
      // The answer overwrites marks and leaves the rest: 9 characters and 70 marks, or 8 and 71,
      // make 79 in both runs.
      EXPECT_EQ(row(c.prompt_row),
                answered ? "Slot:  34" + std::string(70, '#') : "Slot:  3" + std::string(71, '#'));
      EXPECT_EQ(console->cursor_row(), c.prompt_row);
      EXPECT_EQ(console->cursor_column(), answered ? 10 : 9);
      EXPECT_EQ(screen.scrolls(), 0);
    }
  }
}

// A typed answer never leaves its row: a key that would put a character
// into column 80 is ignored, and the cursor never leaves the row either.
struct RowLimitCase {
  const char* name;
  int column;  ///< where the answer starts on row 8 (the prompt is empty)
  std::string keys;
  std::string typed;
  int cursor_column;  ///< before Enter is read, with keep_line

  friend void PrintTo(const RowLimitCase& c, std::ostream* out) { *out << c.name; }
};

class RowLimitTest : public ConsoleTest, public ::testing::WithParamInterface<RowLimitCase> {};

TEST_P(RowLimitTest, AnswerStopsBeforeColumn80) {
  const RowLimitCase& c = GetParam();
  script(c.keys + enter);
  console->set_cursor(8, c.column);
  // The empty prompt makes the answer start exactly in the case's column, and true keeps the
  // cursor behind the answer so that its column can be checked.
  EXPECT_EQ(console->read_line("", true), c.typed);
  const std::string indent(static_cast<std::size_t>(c.column) - 1, ' ');
  EXPECT_EQ(row(8), c.typed.empty() ? "" : indent + c.typed);
  EXPECT_EQ(row(9), "");
  EXPECT_EQ(console->cursor_row(), 8);
  EXPECT_EQ(console->cursor_column(), c.cursor_column);
}

// From column 75 five characters fit, in columns 75 to 79, and the cursor waits in column 80.
// Ignored keys are not kept for later: from column 70 ten of the eleven are taken, so one
// backspace leaves nine. From column 80 nothing can be typed.
INSTANTIATE_TEST_SUITE_P(
    Answers, RowLimitTest,
    ::testing::Values(
        RowLimitCase{"FromColumnOne", 1, std::string(300, '5'), std::string(79, '5'), 80},
        RowLimitCase{"NearTheEnd", 75, "0123456789", "01234", 80},
        RowLimitCase{"BackspaceAtTheLimit", 70, std::string(11, 'a') + backspace,
                     std::string(9, 'a'), 79},
        RowLimitCase{"RoomAgainAfterBackspace", 78, "12" + backspace + "34", "13", 80},
        RowLimitCase{"StartingInColumn80", 80, "99", "", 80}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Here the line is kept although the argument is false. Ending a line on row 25 scrolls, which
// would push the title off row 1.
TEST_F(ConsoleTest, EnterAtAPromptOnRow24Or25KeepsTheLine) {
  for (const int prompt_row : {24, 25}) {
    script("7" + enter);
    console->set_cursor(1, 1);
    console->write_text("title");
    console->set_cursor(prompt_row, 1);
    EXPECT_EQ(console->read_line("Store:  ", false), "7");
    EXPECT_EQ(console->cursor_row(), prompt_row);
    EXPECT_EQ(console->cursor_column(), 10);
    EXPECT_EQ(row(1), "title") << "nothing scrolled";
    EXPECT_EQ(screen.scrolls(), 0);
  }
}

// Row 23 is the lowest prompt row where Enter still ends the line, which puts the cursor on row
// 24.
TEST_F(ConsoleTest, EnterAtAPromptAboveRow24EndsTheLine) {
  script("7" + enter);
  console->set_cursor(23, 1);
  console->read_line("Store:  ", false);
  EXPECT_EQ(console->cursor_row(), 24);
  EXPECT_EQ(console->cursor_column(), 1);
}

TEST_F(ConsoleTest, KeepLineLeavesCursorAfterAnswerAndRestoresVisibility) {
  script("3" + enter);
  console->set_cursor(25, 1);
  console->read_line("Store:  ", true);
  EXPECT_EQ(console->cursor_row(), 25);
  EXPECT_EQ(console->cursor_column(), 10);
  // Nothing in this test turned the cursor on, so after the answer it must be hidden again.
  EXPECT_FALSE(screen.cursor_visible());
}

}  // namespace
}  // namespace tarvesto
