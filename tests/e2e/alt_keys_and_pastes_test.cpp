// Alt keys and pastes in a real pseudo-terminal: Alt with a key (Esc and
// the key in one piece) is no command and types nothing, and a bracketed
// paste is typed whole or not at all, never run as keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/program_wait.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

/// Waits until the prompt stands on its row with the cursor after it.
bool wait_for_prompt(PtySession& session, int row, const std::string& prompt) {
  const std::string shown = prompt.substr(0, prompt.find_last_not_of(' ') + 1);
  return wait_for_row_and_cursor(session, row, shown, static_cast<int>(prompt.size()) + 1);
}

class AltKeyTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AltKeyTest, LeavesTheTableAsItWasWhereverItIsTyped) {
  const std::string alt = "\x1b" + GetParam();
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=1\r5\r");
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  session.send(alt + "=");  // the main screen
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  session.send(alt + "2\r");  // the slot prompt
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  session.send("7" + alt + ",8\r");  // the editor
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = 5");
  EXPECT_EQ(session.row(4), " 2. g(x) = 7x + 8");
  session.send("+" + alt + "1\r");  // the first operand
  ASSERT_TRUE(wait_for_prompt(session, 17, "Enter the number of a second polynomial:  "))
      << session.screen_text();
  session.send(alt + "2\r");  // the second operand
  ASSERT_TRUE(session.wait_for_text("The sum is:")) << session.screen_text();
  session.send(alt + "\r");  // the store prompt: nothing to trash
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = 5");
  EXPECT_EQ(session.row(4), " 2. g(x) = 7x + 8");
  EXPECT_EQ(session.row(5), " 3.");
  EXPECT_FALSE(has_ended(session.pid()));
}

INSTANTIATE_TEST_SUITE_P(Keys, AltKeyTest, ::testing::Values("x", "\r", "1"),
                         [](const auto& test_case) {
                           return test_case.param == "\r" ? std::string("AltEnter")
                                                          : "Alt" + test_case.param;
                         });

TEST(AltKeyTest, EscAndAKeyTypedApartStillQuit) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("\x1b");
  // The terminal answers meanwhile: the Esc is decided before the key.
  session.wait_until([] { return false; }, std::chrono::milliseconds(30));
  session.send("x");
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << session.screen_text();
  EXPECT_TRUE(exited_with(*status, 0));
}

std::string pasted(const std::string& text) { return "\x1b[200~" + text + "\x1b[201~"; }

struct PasteCase {
  const char* name;
  std::string text;
  std::string stored;  ///< row 3 after Enter
};

// A failure names the case, not the bytes of its strings.
void PrintTo(const PasteCase& the_case, std::ostream* out) { *out << the_case.name; }

class PasteTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteTest, IsTypedWholeOrNotAtAllInTheEditor) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=1\r");
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  session.send(pasted(GetParam().text) + "\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(3) == GetParam().stored; }))
      << session.screen_text();
  EXPECT_TRUE(wait_for_main_screen(session, GetParam().stored == " 1." ? "= " : "= + - * / "))
      << session.screen_text();
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, PasteTest,
    ::testing::Values(PasteCase{"TwelveFieldsRefused", "1,2,3,4,5,6,7,8,9,10,11,12", " 1."},
                      PasteCase{"PastTheLinesRoomRefused", "1" + std::string(2600, '0'), " 1."},
                      PasteCase{"BlanksLeftOut", "1, -2, 0, 3.5", " 1. f(x) = x^3 - 2x^2 + 3.5"},
                      PasteCase{"LineBreakNeverStores", "4\r\n", " 1. f(x) = 4"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(PasteTest, APasteIsTypedAtANumberPromptAndItsLineBreakNeverAnswers) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=" + pasted("1\r"));
  ASSERT_TRUE(wait_for_replace_prompt(session, "1")) << session.screen_text();
  session.send(pasted("2\x1b") + "\r");  // refused whole: an Esc is no text
  EXPECT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
}

TEST(PasteTest, APasteWithEscAndEnterDoesNothingOnTheMainScreen) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send(pasted("=1\r5\r\x1b") + pasted("\x1b") + "=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  session.send("\r");
  EXPECT_EQ(session.row(3), " 1.");
  EXPECT_FALSE(has_ended(session.pid()));
}

}  // namespace
}  // namespace tarvesto::e2e
