// Signals, Ctrl-Z and a closed terminal: the terminal is always given back
// as it was, and the program never lingers.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <string_view>

#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

constexpr std::string_view keypad_on = "\x1b[?1h\x1b=";  // xterm-256color's smkx and rmkx
constexpr std::string_view keypad_off = "\x1b[?1l\x1b>";

struct SignalCase {
  const char* name;
  int signal_number;
  /// The key that makes the terminal send the signal; empty: kill(2).
  std::string typed;
};

void PrintTo(const SignalCase& the_case, std::ostream* out) { *out << the_case.name; }

class SignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalTest, EndsByThatSignalWithTheTerminalGivenBack) {
  const SignalCase& the_case = GetParam();
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  EXPECT_FALSE(same_modes(session.current_modes(), session.initial_modes()));
  session.send("=");  // in the middle of a dialogue
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  if (the_case.typed.empty()) {
    session.send_signal(the_case.signal_number);
  } else {
    session.send(the_case.typed);
  }
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(ended_by_signal(*status, the_case.signal_number)) << *status;
  EXPECT_TRUE(same_modes(session.current_modes(), session.initial_modes()));
  EXPECT_FALSE(session.alternate_screen());
  EXPECT_TRUE(session.cursor_visible());
  // The keypad was switched back to normal after it was last switched on.
  const std::size_t last_on = session.output().rfind(keypad_on);
  const std::size_t last_off = session.output().rfind(keypad_off);
  ASSERT_NE(last_on, std::string::npos);
  ASSERT_NE(last_off, std::string::npos);
  EXPECT_GT(last_off, last_on);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest,
                         ::testing::Values(SignalCase{"CtrlC", SIGINT, "\x03"},
                                           SignalCase{"CtrlBackslash", SIGQUIT, "\x1c"},
                                           SignalCase{"Term", SIGTERM, ""},
                                           SignalCase{"Hup", SIGHUP, ""}),
                         [](const ::testing::TestParamInfo<SignalCase>& test_case) {
                           return std::string(test_case.param.name);
                         });

TEST(SuspendTest, CtrlZStopsWithTheTerminalGivenBackAndFgDrawsTheScreenAgain) {
  PtySession session({.command = {JOB_SHELL, TARVESTO_PROGRAM}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();

  session.send("\x1a");
  ASSERT_TRUE(session.wait_for_text("job stopped")) << session.screen_text();
  EXPECT_TRUE(same_modes(session.current_modes(), session.initial_modes()));
  EXPECT_FALSE(session.alternate_screen());
  EXPECT_TRUE(session.cursor_visible());

  session.send("fg\r");
  ASSERT_TRUE(wait_for_replace_prompt(session) && session.alternate_screen())
      << session.screen_text();
  EXPECT_EQ(session.row(1), "Tarvesto");
  EXPECT_EQ(session.row(15), "Commands Accepted:  = [=]");
  EXPECT_EQ(session.row(25), legend);
  // The dialogue goes on where it was.
  session.send("4\r");
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  session.send("9\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(3) == " 1. f(x) = 9"; }) &&
              wait_for_main_screen(session, "= + - * / "))
      << session.screen_text();
  session.send("\x1b");
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with(*status, 0)) << *status;
}

struct HangUpCase {
  const char* name;
  /// Keys that lead to the wait in which the terminal goes away.
  std::string typed;
  int row;
  std::string shown;
};

void PrintTo(const HangUpCase& the_case, std::ostream* out) { *out << the_case.name; }

class HangUpTest : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(HangUpTest, ClosingTheTerminalEndsTheProgramWithinOneSecond) {
  const HangUpCase& the_case = GetParam();
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send(the_case.typed);
  ASSERT_TRUE(session.wait_for_row(the_case.row, the_case.shown)) << session.screen_text();
  session.hang_up();
  EXPECT_TRUE(session.wait_for_exit(std::chrono::milliseconds(1000)).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Waits, HangUpTest,
    ::testing::Values(HangUpCase{"MainScreen", "", 15, commands_row("= ")},
                      HangUpCase{"HelpPage", std::string(f1_key), 22, "Press any key"},
                      HangUpCase{"CoefficientEntry", "=1\r1,2", 18, "1,2"}),
    [](const ::testing::TestParamInfo<HangUpCase>& test_case) { return std::string(test_case.param.name); });

TEST(HangUpTest, WithHangUpsIgnoredTheEndOfInputStillEndsTheProgram) {
  PtySession session({.ignored_signals = {SIGHUP}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.hang_up();
  const std::optional<int> status = session.wait_for_exit(std::chrono::milliseconds(1000));
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with(*status, 1)) << *status;
}

TEST(SignalTest, ASignalIgnoredAtTheStartStaysIgnored) {
  PtySession session({.ignored_signals = {SIGINT}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("\x03=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  EXPECT_FALSE(session.wait_for_exit(std::chrono::milliseconds(100)).has_value());
}

}  // namespace
}  // namespace tarvesto::e2e
