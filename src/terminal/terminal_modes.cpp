/*
 * Both switches start from one snapshot taken at construction, so they can alternate repeatedly
 * without drift.
 */
#include "terminal/terminal_modes.h"

namespace tarvesto {

termios program_modes(const termios& found) {
  termios modes = found;
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON | IXOFF);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  modes.c_lflag |= static_cast<tcflag_t>(ISIG | NOFLSH);
  // Without ICANON these two govern read: it blocks for one byte, with no timeout.
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

TerminalModes::TerminalModes(int descriptor) : descriptor_(descriptor) {
  // On failure, as for a pipe, both switches do nothing, so a zeroed found_ is never applied.
  known_ = tcgetattr(descriptor, &found_) == 0;
}

void TerminalModes::take() const {
  if (known_) {
    const termios modes = program_modes(found_);
    tcsetattr(descriptor_, TCSANOW, &modes);
  }
}

void TerminalModes::give_back() const {
  if (known_) {
    tcsetattr(descriptor_, TCSANOW, &found_);
  }
}

}  // namespace tarvesto
