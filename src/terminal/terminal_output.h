// The program's writes to the terminal, which never hold up an ending
// signal.
//
// Writes go through a descriptor of their own, opened anew on the same
// terminal without blocking, so that the shell's descriptors keep their
// flags. A write that the terminal does not take at once waits in poll
// beside the signals' wake-up pipe: when a signal asks the program to end
// (or to stop) meanwhile, the write is given up; for an ending signal the
// output still waiting in the terminal's queue is dropped too, so that the
// program can leave at once even on a terminal that stopped reading.
// Where the terminal cannot be opened anew, the standard output is written
// as it is: a blocked write still returns when a signal comes, and the
// write that must not wait sets the shared descriptor non-blocking for
// itself alone.
#pragma once

#include <string_view>

#include "terminal/terminal_signals.h"

namespace tarvesto {

class TerminalOutput {
 public:
  /// Writes to the terminal on that descriptor.
  TerminalOutput(int descriptor, const SignalWatch& signals);
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;
  ~TerminalOutput();

  /// The descriptor written to.
  [[nodiscard]] int descriptor() const { return descriptor_; }
  /// Writes all the bytes, waiting for the terminal to take them; false
  /// when a signal to end or stop the program came first.
  bool write_all(std::string_view bytes) const;
  /// Writes what the terminal takes at once and drops the rest.
  void write_without_waiting(std::string_view bytes) const;

 private:
  /// Waits until the terminal takes more or a signal came; false when a
  /// signal wants handling first.
  [[nodiscard]] bool wait_for_room() const;

  const SignalWatch& signals_;
  int descriptor_;
  /// True when descriptor_ was opened here and is to be closed.
  bool own_ = false;
};

}  // namespace tarvesto
