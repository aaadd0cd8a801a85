// Flow control is off while the program runs: Ctrl-S and Ctrl-Q are keys
// like any other, and never freeze the display or the way out.
#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>

#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

constexpr tcflag_t flow_control = IXON | IXOFF;

TEST(FlowControlTest, IsOffWhileTheProgramRunsAndBackAfter) {
  PtySession session;
  ASSERT_NE(session.initial_modes().c_iflag & IXON, 0U);
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  EXPECT_EQ(session.current_modes().c_iflag & flow_control, 0U);
  session.send("\x1b");
  ASSERT_TRUE(session.wait_for_exit().has_value());
  EXPECT_EQ(session.current_modes().c_iflag & flow_control,
            session.initial_modes().c_iflag & flow_control);
}

TEST(FlowControlTest, CtrlSAndCtrlQAreIgnoredKeysOnTheMainScreen) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("\x13=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  EXPECT_EQ(session.row(15), "Commands Accepted:  = [=]");
  session.send("\r\x11=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
}

TEST(FlowControlTest, ASignalAfterCtrlSStillEndsTheProgramWithTheTerminalGivenBack) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  // Whatever the program writes after Ctrl-S, on its way out too, would
  // wait for a Ctrl-Q under flow control.
  session.send("\x13=");
  session.send_signal(SIGTERM);
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(ended_by_signal(*status, SIGTERM)) << *status;
  EXPECT_TRUE(same_modes(session.current_modes(), session.initial_modes()));
}

}  // namespace
}  // namespace tarvesto::e2e
