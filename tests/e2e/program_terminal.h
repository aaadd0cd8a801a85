// The program's terminal as another program on it sees it: stty changing
// the size that the kernel reports, a shell that takes the terminal while
// the program is stopped and sets its own modes or writes on it.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string_view>

namespace tarvesto::e2e {

class ProgramTerminal {
 public:
  /// Opens the terminal that the program has as its standard input.
  explicit ProgramTerminal(pid_t program);
  ProgramTerminal(const ProgramTerminal&) = delete;
  ProgramTerminal& operator=(const ProgramTerminal&) = delete;
  ~ProgramTerminal();

  /// Sets the size that the kernel reports, as stty rows and cols do; the
  /// emulator keeps its own size, and the program gets SIGWINCH.
  void set_size(int rows, int columns) const;
  void set_modes(const termios& modes) const;
  /// Writes on the terminal as another program would.
  void write_text(std::string_view text) const;

 private:
  int descriptor_ = -1;
};

/// Blocks until the program (a child of this process) has stopped; false
/// if it ended instead.
bool wait_until_stopped(pid_t program);

}  // namespace tarvesto::e2e
