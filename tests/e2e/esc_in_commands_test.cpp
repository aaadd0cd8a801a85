// Esc inside a command, in a real pseudo-terminal, where the terminal's
// answer to the status fence decides that the Esc came alone: in the
// coefficient entry it ends the command whatever was typed, at a question it
// clears what was typed and, on an empty answer, ends the command. The table
// is left as it was, and the program goes on until Esc on the main screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "e2e/program_wait.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

/// Waits until the question stands on its row with the cursor after it.
bool wait_for_question(PtySession& session, int row, std::string_view question) {
  const std::string shown(question.substr(0, question.find_last_not_of(' ') + 1));
  return wait_for_row_and_cursor(session, row, shown, static_cast<int>(question.size()) + 1);
}

struct EscCase {
  const char* name;
  /// Brings the command to where Esc is pressed; false if it never got there.
  std::function<bool(PtySession&)> reach;

  friend void PrintTo(const EscCase& c, std::ostream* out) { *out << c.name; }
};

class EscInACommandTest : public ::testing::TestWithParam<EscCase> {};

TEST_P(EscInACommandTest, EndsItWithTheTableAsItWas) {
  PtySession session;
  ASSERT_TRUE(create_two_polynomials(session)) << session.screen_text();
  ASSERT_TRUE(GetParam().reach(session)) << session.screen_text();
  session.send("\x1b");
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = x^2 - 1");
  EXPECT_EQ(session.row(4), " 2. g(x) = x + 2");
  EXPECT_EQ(session.row(5), " 3.");
  EXPECT_FALSE(has_ended(session.pid()));
  // Esc on the main screen still quits.
  session.send("\x1b");
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << session.screen_text();
  EXPECT_TRUE(exited_with(*status, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Places, EscInACommandTest,
    ::testing::Values(
        EscCase{"CoefficientEntryWithALineTyped",
                [](PtySession& session) {
                  session.send("=1\r9,-8.5,");
                  return wait_for_coefficient_entry(session, "9,-8.5,");
                }},
        EscCase{"EmptyCoefficientEntry",
                [](PtySession& session) {
                  session.send("=3\r");
                  return wait_for_coefficient_entry(session);
                }},
        EscCase{"ReplaceQuestion",
                [](PtySession& session) {
                  session.send("=");
                  return wait_for_replace_prompt(session);
                }},
        EscCase{"ReplaceQuestionAfterTypedDigitsWereCleared",
                [](PtySession& session) {
                  session.send("=12");
                  if (!wait_for_replace_prompt(session, "12")) {
                    return false;
                  }
                  session.send("\x1b");
                  return wait_for_replace_prompt(session);
                }},
        EscCase{"FirstOperandQuestion",
                [](PtySession& session) {
                  session.send("*");
                  return wait_for_question(session, 16, "Enter the number of one multiplicand:  ");
                }},
        EscCase{"SecondOperandQuestion",
                [](PtySession& session) {
                  session.send("-1\r");
                  return wait_for_question(
                      session, 17,
                      "Enter the number of a polynomial to subtract from the first:  ");
                }},
        EscCase{"StoreQuestion",
                [](PtySession& session) {
                  session.send("+1\r2\r");
                  return wait_for_question(
                      session, 22,
                      "Enter the number of the polynomial to replace (nothing to trash):  ");
                }},
        EscCase{"DivisionsStoreQuestionOnRow25",
                [](PtySession& session) {
                  session.send("/1\r2\r");
                  return wait_for_division_result(session);
                }}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

/// Types the digits at the question on the row, then Esc alone (Esc and a
/// key in one piece would be Alt with that key); true once the answer shows
/// cleared again.
bool type_and_clear(PtySession& session, int row, std::string_view question,
                    std::string_view digits) {
  session.send(std::string(digits));
  const std::string typed = std::string(question) + std::string(digits);
  if (!wait_for_row_and_cursor(session, row, typed, static_cast<int>(typed.size()) + 1)) {
    return false;
  }
  session.send("\x1b");
  return wait_for_question(session, row, question);
}

TEST(EscAtAQuestionTest, ClearsTheTypedDigitsAndTheQuestionGoesOn) {
  PtySession session;
  ASSERT_TRUE(create_two_polynomials(session)) << session.screen_text();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  ASSERT_TRUE(type_and_clear(session, 16, replace_prompt, "15")) << session.screen_text();
  session.send("2\r");
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  session.send("3\r+1\r");
  const std::string second = "Enter the number of a second polynomial:  ";
  ASSERT_TRUE(wait_for_question(session, 17, second)) << session.screen_text();
  ASSERT_TRUE(type_and_clear(session, 17, second, "4")) << session.screen_text();
  session.send("2\r");
  ASSERT_TRUE(session.wait_for_text("The sum is:")) << session.screen_text();
  EXPECT_EQ(session.row(16), "Enter the number of a polynomial to add:  1");
  EXPECT_EQ(session.row(20), "x^2 + 2");
  const std::string store = "Enter the number of the polynomial to replace (nothing to trash):  ";
  ASSERT_TRUE(wait_for_question(session, 22, store)) << session.screen_text();
  ASSERT_TRUE(type_and_clear(session, 22, store, "4")) << session.screen_text();
  session.send("3\r");
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = x^2 - 1");
  EXPECT_EQ(session.row(4), " 2. g(x) = 3");
  EXPECT_EQ(session.row(5), " 3. h(x) = x^2 + 2");
}

// Every pass saves a table that changed; one that Esc left as it was is
// never written, so a file written by hand keeps its every byte.
TEST(EscInFileModeTest, LeavesTheFileAsItWas) {
  std::string folder = ::testing::TempDir() + "tarvesto-esc-XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string file = folder + "/t.tbl";
  const std::string by_hand = "# by hand\nf 5\n";
  std::ofstream(file, std::ios::binary) << by_hand;
  {
    PtySession session(SessionOptions{.command = {TARVESTO_PROGRAM, file}});
    const auto main_screen = [&] {
      return session.wait_until([&] {
        return session.row(3) == " 1. f(x) = 5" && session.row(15) == commands_row("= + - * / ") &&
               session.cursor_row() == 15;
      });
    };
    ASSERT_TRUE(main_screen()) << session.screen_text();
    for (const char* command : {"=1\r9,9", "+1\r", "*1\r1\r"}) {
      session.send(command);
      ASSERT_TRUE(session.wait_until([&] { return session.cursor_row() > 15; }))
          << session.screen_text();
      session.send("\x1b");
      ASSERT_TRUE(main_screen()) << command << session.screen_text();
    }
    session.send("\x1b");
    ASSERT_TRUE(session.wait_for_exit().has_value());
  }
  std::ifstream saved(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), by_hand);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tarvesto::e2e
