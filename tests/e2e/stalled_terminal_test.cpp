// A terminal that stops reading, as one at the end of a stalled link: the
// program's writes wait, and a signal that asks it to end still ends it at
// once, with the terminal's modes put back.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>

#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

/// More than a pseudo-terminal holds of unread output.
constexpr int most_keys = 5000;

/// Types keys that redraw most of the screen, one at a time, while the
/// session reads nothing, until the program no longer takes them: its
/// write is waiting for the terminal. False if it never came to that.
bool stall_the_program(PtySession& session) {
  session.set_reading(false);
  for (int key = 0; key < most_keys; ++key) {
    session.send(key % 2 == 0 ? std::string(f1_key) : std::string("x"));
    // A key that is read at once leaves the queue empty; one that stays
    // there with the output piled up means the program is held in a write.
    if (!session.wait_until([&] { return session.unread_input() == 0; },
                            std::chrono::milliseconds(1000))) {
      return session.unread_output() >= 2048;
    }
  }
  return false;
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

}  // namespace
}  // namespace tarvesto::e2e
