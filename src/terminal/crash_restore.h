// Putting the terminal back when the program crashes.
//
// After SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP or SIGSYS nothing
// of the program's state can be trusted, so the handler uses only
// async-signal-safe calls on storage prepared beforehand. First it reads
// the answers to status requests that the terminal still owes (poll and
// read, at most crash_answer_wait in all), so that none reaches the shell,
// the answer to the questions of the start included; then tcsetattr with the
// modes that the terminal had before the program took it over, then one
// write of the same prepared bytes that every other way out sends
// (attributes, cursor, bracketed paste, keypad, normal screen), through
// the program's own descriptor that never blocks, so that a crash on a
// terminal that stopped reading still ends the process. Then it raises the signal again under its
// default action, so that the process ends as it would have, core and all. These are the only
// handlers that do more than set a flag. A crash signal that was ignored at start stays ignored.
// Handlers reach only static storage, so at most one CrashRestore exists at a time; it puts the
// previous handlers back when it goes.
#pragma once

#include <csignal>
#include <string_view>
#include <vector>

namespace tarvesto {

/// The longest a crash waits for owed answers: it still ends at once to
/// the eye, and a late answer over a slow link has its chance.
inline constexpr int crash_answer_wait_ms = 400;

class CrashRestore {
 public:
  /// Keeps the modes of the terminal on standard output as they are now
  /// and installs the handlers.
  CrashRestore();
  CrashRestore(const CrashRestore&) = delete;
  CrashRestore& operator=(const CrashRestore&) = delete;
  ~CrashRestore();

  /// The bytes written after the modes are put back, and the descriptor
  /// they go to; a text too long for the storage kept for it is not kept
  /// at all, rather than cut.
  static void prepare(int descriptor, std::string_view bytes);
  /// How many status answers the terminal owes on the input descriptor:
  /// a crash reads that many before it gives the terminal back; 0 once the
  /// terminal is given back, when it is not the program's to read.
  static void note_answers_owed(int input_descriptor, int count);

 private:
  std::vector<int> caught_;
  /// The handlers in place before, in the order of caught_.
  std::vector<struct sigaction> previous_;
};

/// The signals after which the program cannot go on.
std::vector<int> crash_signals();

}  // namespace tarvesto
