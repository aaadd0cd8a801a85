// A terminal that stops reading, as one at the end of a stalled link: the
// program's writes wait, and a signal that asks it to end still ends it at
// once, with the terminal's modes put back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>

#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

/// Writes what the terminal's queue of output still takes, as another
/// program on it would; the number of bytes written.
std::size_t fill_the_output_queue(pid_t program) {
  const std::string path = "/proc/" + std::to_string(program) + "/fd/1";
  const int descriptor = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  std::size_t filled = 0;
  for (const std::size_t piece : {4096U, 256U, 16U, 1U}) {
    const std::string filler(piece, '.');
    while (descriptor >= 0 && write(descriptor, filler.data(), filler.size()) > 0) {
      filled += piece;
    }
  }
  close(descriptor);
  return filled;
}

/// With the session reading nothing and the terminal's queue full, a key
/// that changes the screen holds the program in a write: it then no
/// longer takes the key typed after it. False if it never came to that.
bool stall_the_program(PtySession& session) {
  session.set_reading(false);
  // The kernel moves queued output on behind the writer's back: filled
  // until a moment later it takes nothing more.
  for (int round = 0; round < 100; ++round) {
    if (fill_the_output_queue(session.pid()) == 0 && round > 0) {
      break;
    }
    session.pump(std::chrono::milliseconds(20));
  }
  const auto taken = [&] { return session.queued_input() == 0; };
  const long reads = session.usage().read_calls;
  session.send("=");
  if (!session.wait_until([&] { return session.usage().read_calls > reads && taken(); })) {
    return false;
  }
  // The program reads again only after it has drawn the prompt: a key
  // that arrives and stays in the queue means it is held in that write.
  session.send("1");
  return session.wait_until([&] { return session.queued_input() > 0; }) &&
         !session.wait_until(taken, std::chrono::milliseconds(500));
}

struct StallCase {
  const char* name;
  int signal_number;
};

void PrintTo(const StallCase& the_case, std::ostream* out) { *out << the_case.name; }

class StalledTerminalTest : public ::testing::TestWithParam<StallCase> {};

TEST_P(StalledTerminalTest, AnEndingSignalEndsTheProgramWhileItsWriteWaits) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  ASSERT_TRUE(stall_the_program(session));
  session.send_signal(GetParam().signal_number);
  // Still reading nothing: the program must not need the terminal to end.
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << "the program waited on the stalled terminal";
  EXPECT_TRUE(ended_by_signal(*status, GetParam().signal_number)) << *status;
  EXPECT_TRUE(same_modes(session.current_modes(), session.initial_modes()));
  // What the terminal reads once it reads again leaves it as it was.
  session.set_reading(true);
  session.read_until_quiet(std::chrono::milliseconds(100));
  EXPECT_FALSE(session.alternate_screen());
  EXPECT_TRUE(session.cursor_visible());
}

INSTANTIATE_TEST_SUITE_P(Signals, StalledTerminalTest,
                         ::testing::Values(StallCase{"Term", SIGTERM}, StallCase{"Int", SIGINT},
                                           StallCase{"Hup", SIGHUP}),
                         [](const ::testing::TestParamInfo<StallCase>& test_case) {
                           return std::string(test_case.param.name);
                         });

TEST(StalledTerminalTest, AResizeWhileItsWriteWaitsLeavesItWaitingWithoutSpinning) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  ASSERT_TRUE(stall_the_program(session));
  const ProcessUsage before = session.usage();
  const std::chrono::milliseconds waited(1000);
  for (const int columns : {100, 90, 80}) {
    session.resize(25, columns);
    session.pump(waited / 3);
  }
  const ProcessUsage after = session.usage();
  // Waiting, the program is woken once for each resize and runs for a
  // moment; spinning, it would run for most of the time waited.
  EXPECT_LT(after.cpu_time - before.cpu_time, waited / 4)
      << "the program kept running while its write waited";
  session.send_signal(SIGTERM);
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << "the program waited on the stalled terminal";
  EXPECT_TRUE(ended_by_signal(*status, SIGTERM)) << *status;
}

}  // namespace
}  // namespace tarvesto::e2e
