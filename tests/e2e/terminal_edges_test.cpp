// The terminal's edges in a real pseudo-terminal: a paste is ended only by
// its own 7-bit end and holds every other byte as text (so a control inside
// refuses it whole, and no signal comes of it), a paste whose end never
// comes is refused, the last screen is left whole on every kind of
// terminal, no answer outlives a crash, and an answer waited for once is
// not waited for again.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/program_wait.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

std::string pasted(const std::string& text) { return "\x1b[200~" + text + "\x1b[201~"; }

/// The editor says why it typed none of the paste, on the row below its
/// line.
bool shows_refusal(PtySession& session, const std::string& why) {
  return session.wait_for_row(19, "Paste not typed: " + why);
}

/// The editor stores what was typed after the paste alone: the paste was
/// refused whole, and nothing of it acted as keys.
bool stores_seven_after(PtySession& session) {
  session.send("7\r");
  return session.wait_until([&] { return session.row(3) == " 1. f(x) = 7"; }) &&
         wait_for_main_screen(session, "= + - * / ");
}

bool open_the_editor(PtySession& session) {
  if (!wait_for_main_screen(session)) {
    return false;
  }
  session.send("=1\r");
  return wait_for_coefficient_entry(session);
}

class EightBitEndTest : public ::testing::TestWithParam<bool> {};

TEST_P(EightBitEndTest, IsTextAndNeitherEndsThePasteNorActsAsKeys) {
  const bool utf8 = GetParam();
  const std::string csi = utf8 ? "\xc2\x9b" : "\x9b";
  PtySession session({.locale = utf8 ? "C.UTF-8" : "C"});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  // On the main screen: an Esc after the 8-bit end does not quit.
  session.send(pasted(csi + "201~\x1b"));
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  session.send("1\r");
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  // In the editor: no Enter stores the 1 before it.
  session.send(pasted("1" + csi + "201~\r5"));
  EXPECT_TRUE(shows_refusal(session, "Esc is not part of a number")) << session.screen_text();
  EXPECT_TRUE(stores_seven_after(session)) << session.screen_text();
}

INSTANTIATE_TEST_SUITE_P(Locales, EightBitEndTest, ::testing::Values(false, true),
                         [](const auto& test_case) {
                           return test_case.param ? std::string("Utf8") : std::string("C");
                         });

struct ControlCase {
  const char* name;
  std::string control;
  std::string why;
};

void PrintTo(const ControlCase& the_case, std::ostream* out) { *out << the_case.name; }

class ControlInPasteTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlInPasteTest, RefusesThePasteWholeAndSendsNoSignal) {
  PtySession session;
  ASSERT_TRUE(open_the_editor(session)) << session.screen_text();
  session.send(pasted("1" + GetParam().control + "2"));
  EXPECT_TRUE(shows_refusal(session, GetParam().why)) << session.screen_text();
  EXPECT_TRUE(stores_seven_after(session)) << session.screen_text();
  EXPECT_FALSE(has_ended(session.pid()));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlInPasteTest,
    ::testing::Values(ControlCase{"CtrlC", "\x03", "Ctrl-C is not part of a number"},
                      ControlCase{"CtrlBackslash", "\x1c", "Ctrl-\\ is not part of a number"},
                      ControlCase{"CtrlZ", "\x1a", "Ctrl-Z is not part of a number"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(UnendedPasteTest, IsRefusedOnceItsWaitRunsOutAndTheKeysAfterItAreKeys) {
  PtySession session;
  ASSERT_TRUE(open_the_editor(session)) << session.screen_text();
  const long before = bytes_read(session.pid());
  session.send("\x1b[200~12");
  // The wait for its end is over once the program, having read the paste,
  // waits for keys again with no deadline.
  ASSERT_TRUE(session.wait_until([&] {
    const std::optional<PollWait> wait = poll_wait(session.pid());
    return bytes_read(session.pid()) >= before + 8 && wait && !wait->timeout;
  })) << session.screen_text();
  EXPECT_TRUE(shows_refusal(session, "its end never came")) << session.screen_text();
  EXPECT_TRUE(stores_seven_after(session)) << session.screen_text();
}

TEST(PastedUtf8Test, IsTheCharactersTypedHoweverTheReadsSplitIt) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  // Split inside the é: the program reads the first piece before the
  // second is typed.
  const long before = bytes_read(session.pid());
  session.send("\x1b[200~3\xc3");
  ASSERT_TRUE(session.wait_until([&] { return bytes_read(session.pid()) >= before + 8; }));
  session.send("\xa9,4\x1b[201~");
  // Four characters, é in one cell.
  EXPECT_TRUE(wait_for_row_and_cursor(session, 16, std::string(replace_prompt) + "3\xc3\xa9,4",
                                      static_cast<int>(replace_prompt.size()) + 5))
      << session.screen_text();
}

struct ScreenCase {
  const char* name;
  std::string term;
  bool alternate_screen = true;
  /// The way out: typed, or a signal sent by kill; and the signal that then
  /// ends the program (0: it exits with status 0).
  std::string typed = "\x1b";
  int sent = 0;
  int ends_by = 0;
};

void PrintTo(const ScreenCase& the_case, std::ostream* out) { *out << the_case.name; }

class LastScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// After Esc on every terminal, and after any other ending on one without an
// alternate screen (where the screen stays anyway).
TEST_P(LastScreenTest, StaysWholeOnceWithThePromptOnTheRowBelow) {
  SessionOptions options{.term = GetParam().term};
  options.alternate_screen = GetParam().alternate_screen;
  PtySession session(options);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=1\r7\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(3) == " 1. f(x) = 7"; }) &&
              wait_for_main_screen(session, "= + - * / "))
      << session.screen_text();
  std::vector<std::string> shown;
  for (int row = 1; row <= session.rows(); ++row) {
    shown.push_back(session.row(row));
  }
  const std::size_t scrolled_before = session.scrolled_off().size();
  const ScreenCase& way_out = GetParam();
  if (way_out.sent != 0) {
    session.send_signal(way_out.sent);
  } else {
    session.send(way_out.typed);
  }
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << session.screen_text();
  EXPECT_TRUE(way_out.ends_by == 0 ? exited_with(*status, 0)
                                   : ended_by_signal(*status, way_out.ends_by));
  // What stands on the terminal now, from the first row that scrolled off
  // after the Esc down to its last row.
  std::vector<std::string> lines(
      session.scrolled_off().begin() + static_cast<std::ptrdiff_t>(scrolled_before),
      session.scrolled_off().end());
  const std::size_t scrolled = lines.size();
  for (int row = 1; row <= session.rows(); ++row) {
    lines.push_back(session.row(row));
  }
  std::vector<std::size_t> titles;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (lines[at] == "Tarvesto") {
      titles.push_back(at);
    }
  }
  ASSERT_EQ(titles.size(), 1U) << session.screen_text();
  const std::size_t top = titles[0];
  ASSERT_LE(top + shown.size(), lines.size()) << session.screen_text();
  for (std::size_t row = 0; row < shown.size(); ++row) {
    EXPECT_EQ(lines[top + row], shown[row]) << "row " << row + 1 << "\n" << session.screen_text();
  }
  EXPECT_EQ(scrolled + static_cast<std::size_t>(session.cursor_row()) - 1, top + shown.size())
      << session.screen_text();
  EXPECT_EQ(session.cursor_column(), 1);
  EXPECT_EQ(session.row(session.cursor_row()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, LastScreenTest,
    ::testing::Values(ScreenCase{"Xterm", "xterm-256color"}, ScreenCase{"Vt100", "vt100"},
                      ScreenCase{"Vt220", "vt220"}, ScreenCase{"Linux", "linux"},
                      ScreenCase{"Ansi", "ansi"},
                      ScreenCase{"ScreenWithoutAltscreen", "screen", false},
                      ScreenCase{"Vt100BySigterm", "vt100", true, "", SIGTERM, SIGTERM},
                      ScreenCase{"LinuxByCtrlC", "linux", true, "\x03", 0, SIGINT}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

/// How many status requests the program has sent.
std::size_t requests_sent(const PtySession& session) {
  std::size_t count = 0;
  for (std::size_t at = session.output().find(status_request); at != std::string::npos;
       at = session.output().find(status_request, at + 1)) {
    ++count;
  }
  return count;
}

struct CrashCase {
  const char* name;
  /// Brings the program to a point where it owes an answer.
  bool (*owe_an_answer)(PtySession&);
};

void PrintTo(const CrashCase& the_case, std::ostream* out) { *out << the_case.name; }

class CrashAnswerTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashAnswerTest, IsReadBeforeTheTerminalIsGivenBack) {
  PtySession session;
  session.hold_answers();
  ASSERT_TRUE(GetParam().owe_an_answer(session)) << session.screen_text();
  session.send_signal(SIGSEGV);
  session.release_answers();
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << session.screen_text();
  EXPECT_TRUE(ended_by_signal(*status, SIGSEGV));
  // What a shell would read next.
  EXPECT_EQ(session.unread_input(), "");
}

INSTANTIATE_TEST_SUITE_P(Moments, CrashAnswerTest,
                         ::testing::Values(CrashCase{"RightAfterTheStart",
                                                     [](PtySession& session) {
                                                       return session.wait_until([&] {
                                                         return requests_sent(session) > 0;
                                                       });
                                                     }},
                                           CrashCase{"WhileAnEscWaitsForItsAnswer",
                                                     [](PtySession& session) {
                                                       session.release_answers();
                                                       if (!wait_for_main_screen(session)) {
                                                         return false;
                                                       }
                                                       session.read_until_quiet(
                                                           std::chrono::milliseconds(50));
                                                       session.hold_answers();
                                                       const std::size_t before =
                                                           requests_sent(session);
                                                       session.send("\x1b");
                                                       return session.wait_until([&] {
                                                         return requests_sent(session) > before;
                                                       });
                                                     }}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(LostAnswerTest, EscOnATerminalThatStoppedAnsweringEndsWithoutASecondWait) {
  // The terminal answers the questions of the start, then never again.
  auto answered = std::make_shared<bool>(false);
  SessionOptions options;
  options.rewrite_answers = [answered](const std::string& answers) {
    if (*answered) {
      return std::string();
    }
    *answered = answers.find("\x1b[0n") != std::string::npos;
    return answers;
  };
  PtySession session(options);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  ASSERT_TRUE(session.wait_until([&] { return *answered; }));
  session.send("\x1b");
  // The fallback decides the Esc; the program then ends. The wait for the
  // answers at the end watches the input alone: it must never come.
  bool waited_again = false;
  ASSERT_TRUE(session.wait_until([&] {
    const std::optional<PollWait> wait = poll_wait(session.pid());
    waited_again = waited_again || (wait && wait->timeout && wait->descriptors == 1);
    return has_ended(session.pid());
  })) << session.screen_text();
  EXPECT_FALSE(waited_again);
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with(*status, 0));
}

}  // namespace
}  // namespace tarvesto::e2e
