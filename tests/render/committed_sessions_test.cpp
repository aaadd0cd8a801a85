// The renderer's verification on its own: every frame of a committed set
// of the suite's sessions (tests/render/recorded_sessions, recorded by
// tools/record_sessions.sh in the session log's format), rendered from the
// frame before it for each terminal type and applied in libvterm, shows
// exactly the next frame. Unlike recorded_sessions_test it needs no other
// test to have run: `ctest -R CommittedSessions` runs it alone.
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "frame_verification.h"
#include "logged_replays.h"

namespace tarvesto::verification {
namespace {

struct Committed {
  std::vector<Replay> replays;
  ReplayCount count;
};

const Committed& committed() {
  static const Committed all = [] {
    Committed found;
    found.replays = replays_in(TARVESTO_COMMITTED_SESSIONS, found.count);
    return found;
  }();
  return all;
}

class CommittedSessionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommittedSessionsTest, EveryFrameShowsExactly) {
  // Both kinds, and enough of them to stand for the suite's.
  ASSERT_GT(committed().count.scripts, 100U);
  ASSERT_GT(committed().count.terminal_sessions, 100U);
  const std::size_t frames = expect_replays_shown(committed().replays, GetParam());
  std::cout << "replayed: " << committed().replays.size() << " sessions, " << frames << " frames\n";
}

INSTANTIATE_TEST_SUITE_P(EveryTerminal, CommittedSessionsTest, ::testing::ValuesIn(every_case()),
                         case_name);

}  // namespace
}  // namespace tarvesto::verification
