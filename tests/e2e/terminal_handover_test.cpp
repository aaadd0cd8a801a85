// How the program takes the terminal and gives it back: a terminal it
// cannot use is refused before it is written to; bracketed paste is on
// while the program has the terminal and off after every way out; SIGTTIN
// and SIGTTOU stop it with the terminal given back, as Ctrl-Z does, and a
// start in the background stops it before it writes anything; frames
// are bracketed in synchronized output only where the terminal has it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/program_terminal.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

constexpr std::string_view paste_on = "\x1b[?2004h";
constexpr std::string_view paste_off = "\x1b[?2004l";

/// True when the last switch of bracketed paste in the output turned it on.
bool paste_brackets_on(const std::string& output) {
  const std::size_t on = output.rfind(paste_on);
  const std::size_t off = output.rfind(paste_off);
  return on != std::string::npos && (off == std::string::npos || off < on);
}

/// A terminfo folder with one entry that can clear the screen but not
/// place the cursor, compiled with tic.
std::string folder_without_cursor_addressing() {
  std::string folder = ::testing::TempDir() + "terminfo-" + std::to_string(getpid());
  const std::string source = folder + ".src";
  std::ofstream(source) << "nocup|clears but cannot place the cursor,\n"
                        << "\tcols#80, lines#25, clear=\\E[H\\E[2J, bel=^G,\n";
  const std::string command =
      "mkdir -p '" + folder + "' && tic -o '" + folder + "' '" + source + "'";
  if (std::system(command.c_str()) != 0) {
    throw std::runtime_error("tic failed");
  }
  return folder;
}

struct RefusedCase {
  const char* name;
  std::string term;
  std::string message;
};

void PrintTo(const RefusedCase& the_case, std::ostream* out) { *out << the_case.name; }

class RefusedTerminalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTerminalTest, WritesNothingBeforeItsMessage) {
  PtySession session(
      {.term = GetParam().term, .environment = {"TERMINFO=" + folder_without_cursor_addressing()}});
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with(*status, 1)) << *status;
  EXPECT_EQ(session.output(), "tarvesto: " + GetParam().message + "\r\n");
  EXPECT_TRUE(same_modes(session.current_modes(), session.initial_modes()));
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, RefusedTerminalTest,
    ::testing::Values(
        RefusedCase{"Dumb", "dumb", "the terminal type 'dumb' cannot place the cursor"},
        RefusedCase{"Unknown", "no-such-terminal", "unknown terminal type 'no-such-terminal'"},
        RefusedCase{"ClearsButCannotPlaceTheCursor", "nocup",
                    "the terminal type 'nocup' cannot place the cursor"}),
    [](const ::testing::TestParamInfo<RefusedCase>& test_case) {
      return std::string(test_case.param.name);
    });

struct WayOut {
  const char* name;
  std::function<void(PtySession&)> leave;
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class PasteModeTest : public ::testing::TestWithParam<WayOut> {};

TEST_P(PasteModeTest, IsOnWhileTheProgramRunsAndOffAfterItEnds) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  EXPECT_TRUE(paste_brackets_on(session.output()));
  GetParam().leave(session);
  ASSERT_TRUE(session.wait_for_exit().has_value());
  EXPECT_FALSE(paste_brackets_on(session.output()));
  EXPECT_FALSE(session.alternate_screen());
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, PasteModeTest,
    ::testing::Values(WayOut{"Esc", [](PtySession& s) { s.send("\x1b"); }},
                      WayOut{"Term", [](PtySession& s) { s.send_signal(SIGTERM); }},
                      WayOut{"CtrlC", [](PtySession& s) { s.send("\x03"); }},
                      WayOut{"Hup", [](PtySession& s) { s.send_signal(SIGHUP); }},
                      WayOut{"Crash", [](PtySession& s) { s.send_signal(SIGSEGV); }}),
    [](const ::testing::TestParamInfo<WayOut>& test_case) {
      return std::string(test_case.param.name);
    });

struct SynchronizedCase {
  const char* name;
  bool answers_that_it_has_it;
};

void PrintTo(const SynchronizedCase& the_case, std::ostream* out) { *out << the_case.name; }

class SynchronizedOutputTest : public ::testing::TestWithParam<SynchronizedCase> {};

TEST_P(SynchronizedOutputTest, FramesOfSeveralRowsAreBracketedOnlyWhereTheTerminalSaysItHasIt) {
  SessionOptions options;
  if (GetParam().answers_that_it_has_it) {
    // The emulator does not know the mode: its "not recognized" becomes
    // "recognized, now reset".
    options.rewrite_answers = [](std::string answers) {
      constexpr std::string_view unknown = "\x1b[?2026;0$y";
      if (const std::size_t at = answers.find(unknown); at != std::string::npos) {
        answers.replace(at, unknown.size(), "\x1b[?2026;2$y");
      }
      return answers;
    };
  }
  PtySession session(options);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.read_until_quiet(std::chrono::milliseconds(50));
  const std::size_t before = session.output().size();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  session.read_until_quiet(std::chrono::milliseconds(50));
  const std::string frame = session.output().substr(before);
  // A one-cell echo is the byte alone, with the mode or without it.
  const std::size_t before_echo = session.output().size();
  session.send("1");
  ASSERT_TRUE(session.wait_until([&] { return session.output().size() > before_echo; }));
  session.read_until_quiet(std::chrono::milliseconds(50));
  EXPECT_EQ(session.output().substr(before_echo), "1");
  if (GetParam().answers_that_it_has_it) {
    EXPECT_TRUE(frame.starts_with("\x1b[?2026h")) << frame;
    EXPECT_TRUE(frame.ends_with("\x1b[?2026l")) << frame;
  } else {
    EXPECT_EQ(session.output().find("\x1b[?2026h"), std::string::npos) << session.output();
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, SynchronizedOutputTest,
                         ::testing::Values(SynchronizedCase{"HasIt", true},
                                           SynchronizedCase{"DoesNotKnowIt", false}),
                         [](const ::testing::TestParamInfo<SynchronizedCase>& test_case) {
                           return std::string(test_case.param.name);
                         });

/// The program that the job shell of the session runs as its job.
pid_t job_of(const PtySession& session) {
  const std::string path = "/proc/" + std::to_string(session.pid()) + "/task/" +
                           std::to_string(session.pid()) + "/children";
  pid_t job = 0;
  std::ifstream(path) >> job;
  return job;
}

struct StopCase {
  const char* name;
  int signal_number;
  /// The key that makes the terminal send the signal; empty: kill(2).
  std::string typed;
};

void PrintTo(const StopCase& the_case, std::ostream* out) { *out << the_case.name; }

class StopSignalTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignalTest, StopsWithTheTerminalGivenBackAndTakesItAgainOnFg) {
  PtySession session({.command = {JOB_SHELL, TARVESTO_PROGRAM}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  EXPECT_TRUE(paste_brackets_on(session.output()));

  if (GetParam().typed.empty()) {
    const pid_t job = job_of(session);
    ASSERT_GT(job, 0);
    kill(job, GetParam().signal_number);
  } else {
    session.send(GetParam().typed);
  }
  ASSERT_TRUE(session.wait_for_text("job stopped")) << session.screen_text();
  EXPECT_TRUE(same_modes(session.current_modes(), session.initial_modes()));
  EXPECT_FALSE(session.alternate_screen());
  EXPECT_TRUE(session.cursor_visible());
  EXPECT_FALSE(paste_brackets_on(session.output()));

  session.send("fg\r");
  ASSERT_TRUE(wait_for_replace_prompt(session) && session.alternate_screen())
      << session.screen_text();
  EXPECT_TRUE(paste_brackets_on(session.output()));
  EXPECT_EQ(session.row(15), "Commands Accepted:  = [=]");
  session.send("\r\x1b");
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with(*status, 0)) << *status;
  EXPECT_FALSE(paste_brackets_on(session.output()));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(StopCase{"CtrlZ", SIGTSTP, "\x1a"},
                                           StopCase{"Ttin", SIGTTIN, ""},
                                           StopCase{"Ttou", SIGTTOU, ""}),
                         [](const ::testing::TestParamInfo<StopCase>& test_case) {
                           return std::string(test_case.param.name);
                         });

TEST(SigstopTest, ASizeChangedWhileStoppedIsFollowedOnFg) {
  // SIGSTOP cannot be caught: the program learns of the stop only from the
  // SIGCONT of fg, and the resize meanwhile went to the shell's group.
  PtySession session({.command = {JOB_SHELL, TARVESTO_PROGRAM}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  const pid_t job = job_of(session);
  ASSERT_GT(job, 0);
  kill(job, SIGSTOP);
  ASSERT_TRUE(session.wait_for_text("job stopped")) << session.screen_text();
  session.resize(20, 60);
  // The terminal is still in the program's modes, which leave a line feed
  // alone; the first ends any answer the program had not read yet.
  session.send("\nfg\n");
  ASSERT_TRUE(session.wait_for_text("(this one is 60x20)")) << session.screen_text();
  session.resize(25, 80);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
}

TEST(EscEndTest, GivesTheTerminalBackAndWritesTheLastScreenInOneWrite) {
  PtySession session({.rows = 30});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.read_until_quiet(std::chrono::milliseconds(50));
  const long before = session.usage().write_calls;
  session.send("\x1b");
  // Ended but not reaped, its counts can still be read; the session goes
  // on answering meanwhile, as a terminal does.
  ASSERT_TRUE(session.wait_until([&] {
    siginfo_t ended{};
    return waitid(P_PID, static_cast<id_t>(session.pid()), &ended, WEXITED | WNOWAIT | WNOHANG) ==
               0 &&
           ended.si_pid == session.pid();
  }));
  // The status request that decides the Esc, then everything else at once.
  EXPECT_LE(session.usage().write_calls - before, 2);
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with(*status, 0)) << *status;
  EXPECT_FALSE(session.alternate_screen());
  EXPECT_EQ(session.row(25), legend);
}

TEST(BackgroundStartTest, StopsBeforeWritingAnythingAndTakesTheTerminalOnFg) {
  PtySession session({.command = {JOB_SHELL, "--background", TARVESTO_PROGRAM}});
  ASSERT_TRUE(session.wait_for_text("job stopped")) << session.screen_text();
  EXPECT_EQ(session.output().find('\x1b'), std::string::npos) << session.output();
  EXPECT_TRUE(same_modes(session.current_modes(), session.initial_modes()));
  session.send("fg\r");
  ASSERT_TRUE(wait_for_main_screen(session) && session.alternate_screen()) << session.screen_text();
  session.send("\x1b");
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with(*status, 0)) << *status;
}

}  // namespace
}  // namespace tarvesto::e2e
