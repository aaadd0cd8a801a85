// What the program makes of escape sequences in a real pseudo-terminal:
// sequences of any length and the terminal's own replies are never typed
// keys, and Esc is told from a sequence that the line split by the
// terminal's answer to a status request, not by a timer.
//
// The emulator answers a request only when the session reads the
// program's output, so a test that leaves the output unread for a while is
// a slow line: whatever the test typed before goes ahead of the answer.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "e2e/program_wait.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

using std::chrono::milliseconds;

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

/// Bytes that reach the program in the middle of typing a number.
struct Interjection {
  const char* name;
  std::string bytes;

  friend void PrintTo(const Interjection& interjection, std::ostream* out) {
    *out << interjection.name;
  }
};

class InterjectionTest : public ::testing::TestWithParam<Interjection> {};

TEST_P(InterjectionTest, LeavesNoKeyInTheCoefficientsTyped) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=1\r");
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  session.send(GetParam().bytes + "5");
  EXPECT_TRUE(wait_for_coefficient_entry(session, "5")) << session.screen_text();
  session.send("\r");
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = 5");
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, InterjectionTest,
    ::testing::Values(
        Interjection{"FortyThreeByteControlSequence", "\x1b[" + repeated("1;", 20) + "A"},
        Interjection{"DeviceAttributesReply", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"},
        Interjection{"CursorPositionReply", "\x1b[12;34R"},
        Interjection{"TitleString", "\x1b]0;" + repeated("1234567890", 30) + "\x07"},
        Interjection{"DeviceControlString", "\x1bP1$r0;1;2;3m\x1b\\"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

class SplitFunctionKeyTest : public ::testing::TestWithParam<int> {};

TEST_P(SplitFunctionKeyTest, OpensTheHelpPageInsteadOfQuitting) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("\x1b");
  std::this_thread::sleep_for(milliseconds(GetParam()));
  session.send("OP");
  ASSERT_TRUE(wait_for_help(session)) << session.screen_text();
  session.send("x");
  EXPECT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  EXPECT_FALSE(has_ended(session.pid()));
}

INSTANTIATE_TEST_SUITE_P(Delays, SplitFunctionKeyTest, ::testing::Values(26, 1000),
                         [](const auto& test_case) {
                           return "EscThenOPAfter" + std::to_string(test_case.param) + "ms";
                         });

TEST(EscDecisionTest, ALoneEscQuitsWhenTheTerminalAnswersAndNotBefore) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.hold_answers();
  const long before = bytes_read(session.pid());
  const std::size_t output_before = session.output().size();
  session.send("\x1b");
  // The program has read the Esc, asked for the terminal's status and holds
  // the Esc, for longer than the second that a terminal that never answered
  // gets: the answer has not come.
  std::optional<PollWait> holding;
  ASSERT_TRUE(session.wait_until([&] {
    const bool asked = session.output().find(status_request, output_before) != std::string::npos;
    const bool esc_read = bytes_read(session.pid()) > before;
    holding = poll_wait(session.pid());
    return esc_read && asked && holding && holding->timeout;
  })) << "the Esc was not held";
  EXPECT_GT(*holding->timeout, milliseconds(1000));
  EXPECT_FALSE(has_ended(session.pid()));
  EXPECT_GT(session.release_answers(), 0U);
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << session.screen_text();
  EXPECT_TRUE(exited_with(*status, 0));
}

TEST(EscDecisionTest, AnAltKeyTypesNothingAndEscThenAKeyTypedLaterIsBoth) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=12");
  ASSERT_TRUE(wait_for_replace_prompt(session, "12")) << session.screen_text();
  // Esc and a digit in one read are Alt with the digit: nothing is typed,
  // nothing is emptied.
  session.send(
      "\x1b"
      "3");
  session.send("4");
  EXPECT_TRUE(wait_for_replace_prompt(session, "124")) << session.screen_text();
  // Esc alone empties the answer once the terminal answers; a digit after
  // that is typed.
  session.send("\x1b");
  ASSERT_TRUE(wait_for_replace_prompt(session, "")) << session.screen_text();
  session.send("5");
  EXPECT_TRUE(wait_for_replace_prompt(session, "5")) << session.screen_text();
}

}  // namespace
}  // namespace tarvesto::e2e
