// Signals, Ctrl-Z and a closed terminal: the terminal is always given back
// as it was, and the program never lingers.
#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "e2e/program_terminal.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"
#include "support/quitting.h"

namespace tarvesto::e2e {
namespace {

// The signal test searches the raw output for these, so they must match byte for byte what the
// program sends for this terminal type.
constexpr std::string_view keypad_on = "\x1b[?1h\x1b=";  // xterm-256color's smkx and rmkx
constexpr std::string_view keypad_off = "\x1b[?1l\x1b>";

/// Compares two sets of terminal modes field by field, so that a failure
/// names the field.
void expect_same_modes(const termios& now, const termios& before) {
  EXPECT_EQ(now.c_iflag, before.c_iflag);
  EXPECT_EQ(now.c_oflag, before.c_oflag);
  EXPECT_EQ(now.c_cflag, before.c_cflag);
  EXPECT_EQ(now.c_lflag, before.c_lflag);
  for (std::size_t i = 0; i < NCCS; ++i) {
    EXPECT_EQ(now.c_cc[i], before.c_cc[i]) << "c_cc[" << i << "]";
  }
  // POSIX leaves open where termios holds the speeds, so they are read through its accessor
  // functions.
  EXPECT_EQ(cfgetispeed(&now), cfgetispeed(&before));
  EXPECT_EQ(cfgetospeed(&now), cfgetospeed(&before));
}

// One signal and the way it reaches the program, used both for signals that must end it and for
// signals it must keep ignoring. The name becomes part of a test name, so it has to be unique in
// its list and made of letters, digits or underscores.
struct SignalCase {
  const char* name;
  int signal_number;
  /// The key that makes the terminal send the signal; empty: kill(2).
  std::string typed;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type; without it a failure would print the raw bytes of the struct.
void PrintTo(const SignalCase& the_case, std::ostream* out) { *out << the_case.name; }

/// A state in which the program waits for a key.
struct WaitingState {
  const char* name;
  std::string typed;
  // Waits for the state rather than glancing at it once, so that the signal does not arrive while
  // the typed keys are still being handled.
  std::function<bool(PtySession&)> reached;
};

void PrintTo(const WaitingState& state, std::ostream* out) { *out << state.name; }

class SignalTest : public ::testing::TestWithParam<std::tuple<SignalCase, WaitingState>> {};

TEST_P(SignalTest, EndsByThatSignalWithTheTerminalModesAsTheyWere) {
  const auto& [the_case, state] = GetParam();
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  // The modes must differ here, or the comparison after the end would also pass for a program that
  // had never changed them.
  EXPECT_FALSE(same_modes(session.current_modes(), session.initial_modes()));
  session.send(state.typed);
  ASSERT_TRUE(state.reached(session)) << session.screen_text();
  if (the_case.typed.empty()) {
    session.send_signal(the_case.signal_number);
  } else {
    session.send(the_case.typed);
  }
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  // The wait status has to tell of death by the signal itself, which a shell can distinguish from
  // an ordinary exit.
  EXPECT_TRUE(ended_by_signal(*status, the_case.signal_number)) << *status;
  expect_same_modes(session.current_modes(), session.initial_modes());
  EXPECT_FALSE(session.alternate_screen());
  EXPECT_TRUE(session.cursor_visible());
  // The keypad was switched back to normal after it was last switched on.
  const std::size_t last_on = session.output().rfind(keypad_on);
  const std::size_t last_off = session.output().rfind(keypad_off);
  // npos is the largest size_t, so without these two checks a missing keypad_off would count as
  // coming after the last keypad_on and the comparison below would pass.
  ASSERT_NE(last_on, std::string::npos);
  ASSERT_NE(last_off, std::string::npos);
  EXPECT_GT(last_off, last_on);
}

// On Linux the default action of each of these ends a process. SIGKILL and SIGSTOP cannot be in
// the list, as no handler can catch them. With glibc SIGRTMIN and SIGRTMAX are function calls, so
// the list can be built only at run time.
std::vector<SignalCase> ending_signals() {
  return {{"CtrlC", SIGINT, "\x03"},
          {"CtrlBackslash", SIGQUIT, "\x1c"},
          {"Term", SIGTERM, ""},
          {"Hup", SIGHUP, ""},
          {"Pipe", SIGPIPE, ""},
          {"Alrm", SIGALRM, ""},
          {"Usr1", SIGUSR1, ""},
          {"Usr2", SIGUSR2, ""},
          {"Vtalrm", SIGVTALRM, ""},
          {"Prof", SIGPROF, ""},
          {"Xcpu", SIGXCPU, ""},
          {"Xfsz", SIGXFSZ, ""},
          {"Io", SIGIO, ""},
          {"Pwr", SIGPWR, ""},
          {"Stkflt", SIGSTKFLT, ""},
          {"FirstRealTime", SIGRTMIN, ""},
          {"LastRealTime", SIGRTMAX, ""}};
}

/// After these the terminal is put back from inside the handler.
std::vector<SignalCase> crash_signals() {
  // With typed empty these are sent from outside, not raised by a faulting instruction. Returning
  // from a handler would then just resume the interrupted wait, so the program must itself see to
  // it that it ends by the signal.
  return {{"Segv", SIGSEGV, ""}, {"Bus", SIGBUS, ""},   {"Fpe", SIGFPE, ""}, {"Ill", SIGILL, ""},
          {"Abrt", SIGABRT, ""}, {"Trap", SIGTRAP, ""}, {"Sys", SIGSYS, ""}};
}

// The keys are typed on the main screen of a fresh session: "=1\r1,2" chooses slot 1 and leaves
// 1,2 in the editor unconfirmed, while a lone = stops at the question for the slot.
std::vector<WaitingState> waiting_states() {
  return {{"MainScreen", "", [](PtySession& s) { return wait_for_main_screen(s); }},
          {"Editor", "=1\r1,2", [](PtySession& s) { return wait_for_coefficient_entry(s, "1,2"); }},
          {"Prompt", "=", [](PtySession& s) { return wait_for_replace_prompt(s); }}};
}

// Joins both names, as in CtrlCAtMainScreen; the pair is unique because the names within each list
// are.
std::string signal_test_name(
    const ::testing::TestParamInfo<std::tuple<SignalCase, WaitingState>>& test_case) {
  return std::string(std::get<0>(test_case.param).name) + "At" + std::get<1>(test_case.param).name;
}

// 17 signals in 3 states make 51 tests, each with a program of its own.
INSTANTIATE_TEST_SUITE_P(Ending, SignalTest,
                         ::testing::Combine(::testing::ValuesIn(ending_signals()),
                                            ::testing::ValuesIn(waiting_states())),
                         signal_test_name);

INSTANTIATE_TEST_SUITE_P(Crash, SignalTest,
                         ::testing::Combine(::testing::ValuesIn(crash_signals()),
                                            ::testing::ValuesIn(waiting_states())),
                         signal_test_name);

// The program runs as a job of JOB_SHELL, which reports the stop and understands fg. Ctrl-Z needs
// such a parent: POSIX discards the stop of SIGTSTP in an orphaned process group, where nobody
// could continue the job.
TEST(SuspendTest, CtrlZStopsWithTheTerminalGivenBackAndFgDrawsTheScreenAgain) {
  PtySession session({.command = {JOB_SHELL, TARVESTO_PROGRAM}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();

  session.send("\x1a");
  // The report follows the stop, so the modes read next are those that the shell finds.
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
  // The = from before the stop and the 4 from after it together choose slot 4. The table is empty,
  // so the polynomial is still expected as number 1, on row 3.
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  session.send("9\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(3) == " 1. f(x) = 9"; }) &&
              wait_for_main_screen(session, "= + - * / "))
      << session.screen_text();
  EXPECT_TRUE(testing::quits_cleanly(session)) << session.screen_text();
}

// Counts overlapping matches too, since the search resumes one character after a hit: "aa" is in
// "aaa" twice. The text searched for here cannot overlap itself.
std::size_t times_in(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(SuspendTest, EveryCtrlZGivesTheTerminalBackNotOnlyTheFirst) {
  PtySession session({.command = {JOB_SHELL, TARVESTO_PROGRAM}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  for (std::size_t round = 1; round <= 3; ++round) {
    session.send("\x1a");
    ASSERT_TRUE(session.wait_until([&] {
      // The output keeps the reports of earlier rounds, so finding the text is not enough: round 2
      // has to wait for the second report.
      return times_in(session.output(), "job stopped") == round;
    })) << "stop "
        << round << ": " << session.screen_text();
    EXPECT_TRUE(same_modes(session.current_modes(), session.initial_modes())) << "stop " << round;
    EXPECT_FALSE(session.alternate_screen()) << "stop " << round;
    session.send("fg\r");
    // The alternate screen was off during the stop, so waiting for it first makes sure that fg has
    // taken effect before the main screen is looked for.
    ASSERT_TRUE(session.wait_until([&] { return session.alternate_screen(); }) &&
                wait_for_main_screen(session))
        << "fg " << round << ": " << session.screen_text();
  }
  EXPECT_TRUE(testing::quits_cleanly(session)) << session.screen_text();
}

/// Stops the program with SIGSTOP, lets a stand-in for another program
/// have the terminal meanwhile, and continues it with SIGCONT.
void stop_and_continue(PtySession& session,
                       const std::function<void(const ProgramTerminal&)>& meanwhile) {
  session.send_signal(SIGSTOP);
  ASSERT_TRUE(wait_until_stopped(session.pid()));
  meanwhile(ProgramTerminal(session.pid()));
  session.send_signal(SIGCONT);
}

TEST(ContinueTest, TakesItsTerminalModesBackWhenContinuedAfterSigstop) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  const termios program_modes = session.current_modes();
  // A shell puts its own modes in place while the program is stopped.
  stop_and_continue(session, [&](const ProgramTerminal& terminal) {
    terminal.set_modes(session.initial_modes());
  });
  // The program takes its modes back some time after SIGCONT is sent, so a single comparison here
  // would race with it.
  EXPECT_TRUE(
      session.wait_until([&] { return same_modes(session.current_modes(), program_modes); }));
  // In a shell's usual line mode a key is handed over only after Enter; the prompt after a lone =
  // shows that single keys arrive again.
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
}

// An ignored signal stays ignored across exec, yet SIGCONT continues a stopped process even then.
// To learn that it was continued, the program has to install a handler regardless.
TEST(ContinueTest, TakesItsTerminalBackWhenStartedWithSigcontIgnored) {
  // Whoever ignored SIGCONT did not mean the program to stay stopped for
  // good, nor to come back on a terminal in the shell's modes.
  PtySession session({.ignored_signals = {SIGCONT}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  const termios program_modes = session.current_modes();
  stop_and_continue(session, [&](const ProgramTerminal& terminal) {
    terminal.set_modes(session.initial_modes());
    terminal.write_text("\x1b[H\x1b[2Jwritten meanwhile");
    // The session must have read this text before the program continues, or the main screen drawn
    // before the stop could satisfy the wait further down. A failure here leaves just the lambda,
    // so SIGCONT is still sent.
    ASSERT_TRUE(session.wait_for_row(1, "written meanwhile")) << session.screen_text();
  });
  EXPECT_TRUE(
      session.wait_until([&] { return same_modes(session.current_modes(), program_modes); }));
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
}

// A program that sends only what changed would find nothing to send here, as its own picture of
// the screen is the same as before the stop. It has to drop that picture and draw the whole
// screen.
TEST(ContinueTest, DrawsEverythingAnewWhenContinuedAfterSigstop) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  stop_and_continue(session, [&](const ProgramTerminal& terminal) {
    terminal.write_text("\x1b[H\x1b[2Jwritten meanwhile");
    ASSERT_TRUE(session.wait_for_row(1, "written meanwhile")) << session.screen_text();
  });
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  EXPECT_EQ(session.screen_text().find("meanwhile"), std::string::npos) << session.screen_text();
}

struct HangUpCase {
  const char* name;
  /// Keys that lead to the wait in which the terminal goes away.
  std::string typed;
  // The row, counted from 1, and the text on it that show that the wait has been reached.
  int row;
  std::string shown;
};

void PrintTo(const HangUpCase& the_case, std::ostream* out) { *out << the_case.name; }

class HangUpTest : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(HangUpTest, ClosingTheTerminalEndsTheProgramBySighup) {
  const HangUpCase& the_case = GetParam();
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send(the_case.typed);
  ASSERT_TRUE(session.wait_for_row(the_case.row, the_case.shown)) << session.screen_text();
  // Closing the other side of a pseudo-terminal makes the kernel send SIGHUP. Modes and screen are
  // not compared afterwards, as the terminal is gone.
  session.hang_up();
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(ended_by_signal(*status, SIGHUP)) << *status;
}

INSTANTIATE_TEST_SUITE_P(Waits, HangUpTest,
                         ::testing::Values(HangUpCase{"MainScreen", "", 15, commands_row("= ")},
                                           HangUpCase{"HelpPage", std::string(f1_key), 22,
                                                      "Press any key"},
                                           HangUpCase{"CoefficientEntry", "=1\r1,2", 18, "1,2"}),
                         [](const ::testing::TestParamInfo<HangUpCase>& test_case) {
                           return std::string(test_case.param.name);
                         });

// With the signal ignored, the program can notice the loss only through its input. It must take
// that as the end, with an ordinary exit of status 1, rather than keep trying to read.
TEST(HangUpTest, WithHangUpsIgnoredTheEndOfInputStillEndsTheProgram) {
  PtySession session({.ignored_signals = {SIGHUP}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.hang_up();
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with(*status, 1)) << *status;
}

TEST(IgnoredAtStartTest, AResizeIsStillFollowedWhenStartedWithSigwinchIgnored) {
  // Nobody asks a full-screen program not to follow its terminal's size:
  // an ignored SIGWINCH is caught all the same.
  PtySession session({.ignored_signals = {SIGWINCH}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  // resize takes rows before columns, while the message names columns first: 20 rows of 60 columns
  // read as 60x20. Going back to 25 by 80 must bring the main screen back without a key.
  session.resize(20, 60);
  ASSERT_TRUE(session.wait_for_text("(this one is 60x20)")) << session.screen_text();
  session.resize(25, 80);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
}

class IgnoredSignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(IgnoredSignalTest, ASignalIgnoredAtTheStartStaysIgnored) {
  const SignalCase& the_case = GetParam();
  PtySession session({.ignored_signals = {the_case.signal_number}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  if (the_case.typed.empty()) {
    session.send_signal(the_case.signal_number);
  } else {
    session.send(the_case.typed);
  }
  // The key is typed after the signal, so the prompt shows that the program still answers.
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  // Gives a late end 100 ms to show itself; a passing test waits this time out in full.
  EXPECT_FALSE(session.wait_for_exit(std::chrono::milliseconds(100)).has_value());
}

INSTANTIATE_TEST_SUITE_P(Ignored, IgnoredSignalTest,
                         ::testing::Values(SignalCase{"CtrlC", SIGINT, "\x03"},
                                           SignalCase{"Usr1", SIGUSR1, ""},
                                           // Not SIGSEGV: the sanitizers take it over
                                           // before the program starts.
                                           SignalCase{"Abrt", SIGABRT, ""}),
                         [](const ::testing::TestParamInfo<SignalCase>& test_case) {
                           return std::string(test_case.param.name);
                         });

}  // namespace
}  // namespace tarvesto::e2e
