/*
 * Acts on the terminal that another process has as its standard input, through a descriptor of its
 * own opened from /proc and kept until the object goes; waiting for that process to stop leaves
 * its status uncollected.
 */
#include "e2e/program_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace tarvesto::e2e {

// O_NOCTTY keeps the opened terminal from becoming this process's controlling terminal, and
// O_CLOEXEC keeps the descriptor out of programs executed later.
ProgramTerminal::ProgramTerminal(pid_t program)
    : descriptor_(open(("/proc/" + std::to_string(program) + "/fd/0").c_str(),
                       O_RDWR | O_NOCTTY | O_CLOEXEC)) {
  if (descriptor_ < 0) {
    throw std::runtime_error("cannot open the program's terminal");
  }
}

ProgramTerminal::~ProgramTerminal() { close(descriptor_); }

void ProgramTerminal::set_size(int rows, int columns) const {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(descriptor_, TIOCSWINSZ, &size);
}

void ProgramTerminal::set_modes(const termios& modes) const {
  tcsetattr(descriptor_, TCSANOW, &modes);
}

// write may take only part of the text, so the rest is sent again until nothing is left.
void ProgramTerminal::write_text(std::string_view text) const {
  while (!text.empty()) {
    const ssize_t written = write(descriptor_, text.data(), text.size());
    if (written <= 0) {
      throw std::runtime_error("cannot write on the program's terminal");
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool wait_until_stopped(pid_t program) {
  siginfo_t info{};
  // WNOWAIT leaves the report in place for the session's own wait.
  return waitid(P_PID, static_cast<id_t>(program), &info, WSTOPPED | WEXITED | WNOWAIT) == 0 &&
         info.si_code == CLD_STOPPED;
}

}  // namespace tarvesto::e2e
