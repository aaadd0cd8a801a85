/*
 * Derives the running modes, the way back and the signal characters from one snapshot taken at
 * construction. Where that snapshot failed, both switches do nothing.
 */
#include "terminal/terminal_modes.h"

#include <unistd.h>

#include <utility>

namespace tarvesto {

termios program_modes(const termios& found) {
  termios modes = found;
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON | IXOFF);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  // Counts only with ICANON off: read returns once one byte is there, with no timer.
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

std::vector<ControlByte> control_bytes(const termios& found) {
  std::vector<ControlByte> bytes;
  for (const auto& [index, key] :
       {std::pair{VINTR, ControlKey::interrupt}, std::pair{VQUIT, ControlKey::quit},
        std::pair{VSUSP, ControlKey::suspend}}) {
    // Where the disabled value is 0, as on Linux, a typed NUL would otherwise count as the key.
    if (const cc_t character = found.c_cc[index]; character != _POSIX_VDISABLE) {
      bytes.push_back({character, key});
    }
  }
  return bytes;
}

TerminalModes::TerminalModes(int descriptor) : descriptor_(descriptor) {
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

std::vector<ControlByte> TerminalModes::control_bytes() const {
  // Qualified, since the bare name would find this member.
  return known_ ? tarvesto::control_bytes(found_) : std::vector<ControlByte>{};
}

}  // namespace tarvesto
