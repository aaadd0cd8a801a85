// The terminal's answers in a real pseudo-terminal: every answer that the
// program asked for is read before it gives the terminal back, so a shell
// after it reads nothing; answers in 8-bit form are answers too; a key that
// the terminal's entry lists wins over a string introducer; and the wait
// for a terminal that never answers counts from the Esc, whatever wakes
// the program meanwhile.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "e2e/program_wait.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

/// How many status requests the program has sent.
std::size_t requests_sent(const PtySession& session) {
  std::size_t count = 0;
  for (std::size_t at = session.output().find("\x1b[5n"); at != std::string::npos;
       at = session.output().find("\x1b[5n", at + 1)) {
    ++count;
  }
  return count;
}

/// Waits until every answer on its way has reached the terminal's input.
bool wait_for_answers_delivered(PtySession& session) {
  return session.wait_until([&] { return !session.answers_in_flight(); });
}

TEST(AnswersTest, NoneIsLeftForTheShellAtTheEndOfA256ByteRead) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  // The Esc is the 256th byte, the last of one read; "y" makes it Alt-y.
  session.send(std::string(255, 'x') + "\x1b" + "y");
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  session.send("1\r5\r\x1b");
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << session.screen_text();
  EXPECT_TRUE(exited_with(*status, 0));
  EXPECT_EQ(session.unread_input(), "");
}

TEST(AnswersTest, NoneIsLeftForTheShellWhenASignalEndsTheProgramOverASlowLink) {
  SessionOptions options;
  options.answer_delay = std::chrono::milliseconds(400);
  PtySession session(options);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  ASSERT_TRUE(wait_for_answers_delivered(session));
  session.send("=1\r5\r");
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  const std::size_t before = requests_sent(session);
  session.send("\x1b");
  ASSERT_TRUE(session.wait_until([&] { return requests_sent(session) > before; }));
  session.send_signal(SIGTERM);  // the answer is on its way
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << session.screen_text();
  EXPECT_TRUE(ended_by_signal(*status, SIGTERM));
  ASSERT_TRUE(wait_for_answers_delivered(session));
  EXPECT_EQ(session.unread_input(), "");
}

TEST(AnswersTest, NoneIsLeftForTheShellWhenCtrlZStopsTheProgramOverASlowLink) {
  SessionOptions options{.command = {JOB_SHELL, TARVESTO_PROGRAM}};
  options.answer_delay = std::chrono::milliseconds(400);
  PtySession session(options);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  ASSERT_TRUE(wait_for_answers_delivered(session));
  const std::size_t before = requests_sent(session);
  session.send("\x1b");
  ASSERT_TRUE(session.wait_until([&] { return requests_sent(session) > before; }));
  session.send("\x1a");  // Ctrl-Z while the answer is on its way
  ASSERT_TRUE(session.wait_for_text("job stopped")) << session.screen_text();
  ASSERT_TRUE(wait_for_answers_delivered(session));
  // The shell reads its line "fg" whole only if no answer came before it.
  session.send("fg\r");
  // The answer decided the Esc before the stop: once continued, it quits.
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << session.screen_text();
  EXPECT_TRUE(exited_with(*status, 0));
}

/// The answers of the emulator with every CSI in its 8-bit form.
std::string eight_bit(const std::string& answers, const std::string& csi) {
  std::string rewritten;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (answers.compare(i, 2, "\x1b[") == 0) {
      rewritten += csi;
      ++i;
    } else {
      rewritten += answers[i];
    }
  }
  return rewritten;
}

class EightBitAnswerTest : public ::testing::TestWithParam<bool> {};

TEST_P(EightBitAnswerTest, IsNoKeyAndDecidesTheEsc) {
  const bool utf8 = GetParam();
  SessionOptions options;
  options.locale = utf8 ? "C.UTF-8" : "C";
  options.rewrite_answers = [utf8](const std::string& answers) {
    return eight_bit(answers, utf8 ? "\xc2\x9b" : "\x9b");
  };
  PtySession session(options);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=5");
  ASSERT_TRUE(wait_for_replace_prompt(session, "5")) << session.screen_text();
  const std::size_t before = requests_sent(session);
  session.send("\x1b");  // clears the answer; the fence's answer must not type "0n"
  ASSERT_TRUE(session.wait_until([&] { return requests_sent(session) > before; }));
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  session.send("1\r5\r");
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = 5");
  // A lone Esc is decided by the 8-bit answer: it quits at once.
  session.send("\x1b");
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << session.screen_text();
  EXPECT_TRUE(exited_with(*status, 0));
}

INSTANTIATE_TEST_SUITE_P(Locales, EightBitAnswerTest, ::testing::Values(false, true),
                         [](const auto& test_case) {
                           return test_case.param ? std::string("Utf8") : std::string("C");
                         });

TEST(ListedKeyTest, Vt52sF1IsTheHelpPageNotAString) {
  SessionOptions options;
  options.term = "vt52";
  PtySession session(options);
  ASSERT_TRUE(
      session.wait_until([&] { return session.output().find("Commands") != std::string::npos; }));
  session.send("\x1bP");  // F1 alone: the help page
  ASSERT_TRUE(session.wait_until([&] {
    return session.output().find("Press any key") != std::string::npos;
  })) << session.output();
  session.send("x");
  // F1 and "=" in one write: "=" closes the help page and starts the
  // replace command.
  const std::size_t shown = session.output().size();
  session.send("\x1bP=");
  EXPECT_TRUE(session.wait_until([&] {
    return session.output().find("to replace:", shown) != std::string::npos;
  })) << session.output();
  EXPECT_FALSE(has_ended(session.pid()));
}

TEST(FallbackTest, ResizesDoNotPutOffTheDecisionOfAnEsc) {
  SessionOptions options;
  options.rewrite_answers = [](const std::string&) { return std::string(); };  // never answers
  PtySession session(options);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("\x1b");
  // Resizes every 100 ms, far more often than the fallback's wait: the Esc
  // must still be taken while they go on.
  for (int resize = 0; resize < 60 && !has_ended(session.pid()); ++resize) {
    session.resize(25 + resize % 2, 80);
    session.wait_until([&] { return has_ended(session.pid()); }, std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(has_ended(session.pid()));
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with(*status, 0));
}

}  // namespace
}  // namespace tarvesto::e2e
