// Every frame of the test suite's own sessions, the scripted ones and the
// end-to-end ones that the other tests logged as they ran, rendered from the
// frame before it for each terminal type and applied in libvterm, shows
// exactly the next frame. Each session's frames are made when it is
// checked and dropped after, so that the cases running side by side keep
// little memory.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "frame_verification.h"
#include "logged_replays.h"
#include "support/session_log.h"

namespace tarvesto::verification {
namespace {

struct Recorded {
  std::vector<Replay> replays;
  ReplayCount count;
};

const Recorded& recorded() {
  static const Recorded all = [] {
    Recorded found;
    if (const std::optional<std::filesystem::path> folder = testing::session_log_folder()) {
      found.replays = replays_in(*folder, found.count);
    }
    return found;
  }();
  return all;
}

void describe(const ReplayCount& count, std::size_t sessions, std::size_t frames) {
  std::cout << "logged: " << count.scripts << " scripted and " << count.terminal_sessions
            << " end-to-end sessions; left out: " << count.other_programs << " of other programs, "
            << count.unknown_terminal_types << " of unknown terminal types, "
            << count.help_or_version << " answering arguments, " << count.repeats
            << " repeating or beginning another; replayed: " << sessions << " sessions, " << frames
            << " frames\n";
}

class RecordedSessionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(RecordedSessionsTest, EveryFrameShowsExactly) {
  ASSERT_TRUE(testing::session_log_folder().has_value())
      << testing::session_log_variable << " names no folder of logged sessions";
  ASSERT_GT(recorded().count.scripts, 0U) << "no scripted session was logged";
  ASSERT_GT(recorded().count.terminal_sessions, 0U) << "no end-to-end session was logged";
  const std::size_t frames = expect_replays_shown(recorded().replays, GetParam());
  describe(recorded().count, recorded().replays.size(), frames);
}

INSTANTIATE_TEST_SUITE_P(EveryTerminal, RecordedSessionsTest, ::testing::ValuesIn(every_case()),
                         case_name);

}  // namespace
}  // namespace tarvesto::verification
