// The real tarvesto program in a pseudo-terminal of 80x25, with every byte
// it writes counted and fed to a terminal emulator.
//
// Keys are written as a terminal sends them; reads wait for output with
// poll, so the driver itself uses no processor time while the program is
// idle. All waits have a deadline and report whether they met it.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "emulated_terminal.h"

namespace tarvesto::bench {

using Clock = std::chrono::steady_clock;

class PtyProgram {
 public:
  /// Starts the program with TERM=xterm-256color and a UTF-8 locale.
  explicit PtyProgram(const std::string& program);
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;
  /// Kills the program if it still runs.
  ~PtyProgram();

  /// Types the bytes, reading the output meanwhile so that neither side
  /// blocks the other.
  void send(std::string_view bytes);
  /// Reads output until the emulator shows the model; false at the deadline.
  bool read_until_shown(const Screen& model, Clock::duration deadline);
  /// Reads output until none came for the quiet time.
  void read_until_quiet(Clock::duration quiet);
  /// Bytes written by the program since the last call.
  std::size_t take_byte_count();
  /// The processor time the program used so far, in clock ticks.
  [[nodiscard]] long cpu_ticks() const;
  /// Waits for the program to end; its resource use (ru_maxrss is its
  /// peak resident size in KiB). Throws when it does not end in time.
  rusage wait_for_exit(Clock::duration deadline);

 private:
  /// Reads what is there, waiting up to the timeout; false when nothing came.
  bool read_some(int timeout_ms);

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::size_t bytes_ = 0;
  EmulatedTerminal terminal_;
};

}  // namespace tarvesto::bench
