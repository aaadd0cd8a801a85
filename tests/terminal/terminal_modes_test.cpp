/*
 * Checks how a terminal's modes are changed for a program that reads single keys, and which bytes
 * then stand for its signal keys. Each test starts from the modes that cooked() builds, and looks
 * at what is cleared, set or left alone.
 */
#include "terminal/terminal_modes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

namespace tarvesto {
namespace {

/// A freshly opened pseudo-terminal's modes, as Linux sets them.
termios cooked() {
  termios modes{};
  modes.c_iflag = ICRNL | IXON | IXOFF | IUTF8;
  modes.c_oflag = OPOST | ONLCR;
  modes.c_cflag = CS8 | CREAD;
  modes.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE | IEXTEN;
  // Both differ from the 1 and 0 expected of program_modes, so a test that finds those values
  // knows they were set.
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 5;
  modes.c_cc[VINTR] = 3;
  return modes;
}

TEST(ProgramModesTest, KeysComeOneByOneUnechoedWithEnterAsCarriageReturnAndNoFlowControl) {
  const termios modes = program_modes(cooked());
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0U);
  EXPECT_EQ(modes.c_iflag & (ICRNL | IXON | IXOFF), 0U);
  EXPECT_EQ(modes.c_oflag & ONLCR, 0U);
  EXPECT_EQ(modes.c_cc[VMIN], 1);
  EXPECT_EQ(modes.c_cc[VTIME], 0);
}

TEST(ProgramModesTest, TheTerminalSendsNoSignalsAndItsSignalCharactersAreControlKeys) {
  termios found = cooked();
  found.c_cc[VQUIT] = 0x1c;
  found.c_cc[VSUSP] = _POSIX_VDISABLE;  // stty susp undef: Ctrl-Z is a key
  EXPECT_EQ(program_modes(found).c_lflag & ISIG, 0U);
  const std::vector<ControlByte> bytes = control_bytes(found);
  // VINTR and VQUIT give one entry each and the disabled VSUSP none. The ASSERT guards the
  // indexing below.
  ASSERT_EQ(bytes.size(), 2U);
  EXPECT_EQ(bytes[0].byte, 3);
  EXPECT_EQ(bytes[0].key, ControlKey::interrupt);
  EXPECT_EQ(bytes[1].byte, 0x1c);
  EXPECT_EQ(bytes[1].key, ControlKey::quit);
}

TEST(ProgramModesTest, EveryOtherFieldStaysAsFound) {
  const termios found = cooked();
  const termios modes = program_modes(found);
  EXPECT_EQ(modes.c_cflag, found.c_cflag);
  // Of the four input flags in cooked(), the other three are cleared.
  EXPECT_EQ(modes.c_iflag, IUTF8);
  EXPECT_EQ(modes.c_oflag, static_cast<tcflag_t>(OPOST));
  EXPECT_EQ(modes.c_lflag, static_cast<tcflag_t>(ECHOE | ECHOK | ECHOCTL | ECHOKE | IEXTEN));
}

}  // namespace
}  // namespace tarvesto
