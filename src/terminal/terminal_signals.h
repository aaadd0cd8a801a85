// The signals that the terminal front end must react to, caught as flags.
//
// The handlers only note which signal came and write a byte into a pipe, so
// that a key wait blocked in poll wakes up; all the work happens later, in
// the ordinary flow of the program. Every signal whose default action ends
// the program without a crash (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE,
// SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,
// SIGPWR, SIGSTKFLT and the real-time signals) asks the program to end, so
// that the terminal is restored first; SIGTSTP, SIGTTIN and SIGTTOU ask it
// to stop, with the terminal given back first; SIGCONT says
// it was continued and SIGWINCH that the terminal changed its size. The
// crash signals are crash_restore.h's. A signal that was ignored when the
// program started stays ignored, and one that the program asks to have
// ignored is, while the watch lasts: the table file asks so for SIGXFSZ,
// so that a save past the file size limit fails as a write, its table kept. Handlers reach only
// static storage, so at most one SignalWatch exists at a time; it restores the previous handlers
// when it goes.
#pragma once

#include <array>
#include <csignal>
#include <vector>

namespace tarvesto {

class SignalWatch {
 public:
  /// Watches the signals, those of ignored left ignored instead.
  explicit SignalWatch(const std::vector<int>& ignored = {});
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  ~SignalWatch();

  /// Readable after any watched signal came; poll it beside the input.
  [[nodiscard]] int wake_descriptor() const { return wake_pipe_[0]; }
  /// Empties the wake pipe.
  void drain() const;

  /// The signal that asked the program to end, or 0; it stays set.
  [[nodiscard]] static int termination();
  /// The signal that asked the program to stop, or 0; once per arrival.
  static int take_stop();
  /// True while a stop was asked for and not taken yet.
  [[nodiscard]] static bool stop_pending();
  /// Each of these is true once per arrival of its signal.
  static bool take_continue();
  static bool take_resize();

  /// Stops the process as the stop signal would by default; returns when
  /// continued.
  void stop_process(int signal_number) const;

  /// True when a handler of this watch catches the signal (false for one
  /// that was ignored at start).
  [[nodiscard]] bool catches(int signal_number) const;

 private:
  /// The signals caught, and the handlers in place before, in one order.
  std::vector<int> watched_;
  std::vector<struct sigaction> previous_;
  std::array<int, 2> wake_pipe_{-1, -1};
};

/// The signals whose default action ends the program without a crash.
std::vector<int> ending_signals();

/// Ends the process by the signal's default action, so that the shell sees
/// which signal ended it. Call it only after the terminal was restored.
[[noreturn]] void end_by_signal(int signal_number);

}  // namespace tarvesto
