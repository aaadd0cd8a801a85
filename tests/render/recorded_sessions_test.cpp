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
#include "support/terminfo_packages.h"

namespace tarvesto::verification {
namespace {

struct Recorded {
  std::vector<Replay> replays;
  ReplayCount count;
};

std::vector<Replay> replays_in(const std::filesystem::path& folder, ReplayCount& count) {
  std::vector<Replay> replays;
  std::string test;
  int number = 0;
  for (const testing::LoggedSession& logged : testing::read_session_logs(folder)) {
    number = logged.test == test ? number + 1 : 1;
    test = logged.test;
    if (std::optional<Replay> replay = replay_of(logged, count)) {
      replay->name += ", session " + std::to_string(number);
      replays.push_back(std::move(*replay));
    }
  }
  return without_repeats(std::move(replays), count);
}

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
  const fuzz::RenderTarget* target = target_of(GetParam());
  ASSERT_NE(target, nullptr) << testing::missing_terminfo_entry(GetParam().term);
  const std::vector<Replay>& replays = recorded().replays;
  std::size_t frames = 0;
  for (std::size_t n = 0; n < replays.size(); ++n) {
    const Session session = session_of(replays[n]);
    frames += session.frames.size();
    expect_session_shown(session, *target, GetParam().utf8, n % 4 == 0);
  }
  describe(recorded().count, replays.size(), frames);
}

INSTANTIATE_TEST_SUITE_P(EveryTerminal, RecordedSessionsTest, ::testing::ValuesIn(every_case()),
                         case_name);

}  // namespace
}  // namespace tarvesto::verification
