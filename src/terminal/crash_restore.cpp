#include "terminal/crash_restore.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace tarvesto {

namespace {

/// What the handler needs, in static storage because a signal handler can
/// reach nothing else; written only while no crash handler can run on it.
struct Restore {
  bool modes_known = false;
  termios modes{};
  int descriptor = STDOUT_FILENO;
  std::array<char, 512> reset{};
  std::size_t reset_length = 0;
};

Restore& restore() {
  static Restore saved;
  return saved;
}

extern "C" void restore_and_crash(int signal_number) {
  const Restore& saved = restore();
  if (saved.modes_known) {
    tcsetattr(STDOUT_FILENO, TCSANOW, &saved.modes);
  }
  [[maybe_unused]] const ssize_t written =
      write(saved.descriptor, saved.reset.data(), saved.reset_length);
  // SA_RESETHAND put the default action back: the signal, pending until
  // this handler returns, then ends the process.
  raise(signal_number);
}

}  // namespace

std::vector<int> crash_signals() {
  return {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
}

CrashRestore::CrashRestore() : caught_(crash_signals()), previous_(caught_.size()) {
  Restore& saved = restore();
  saved.reset_length = 0;
  saved.modes_known = tcgetattr(STDOUT_FILENO, &saved.modes) == 0;
  struct sigaction action {};
  action.sa_handler = restore_and_crash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < caught_.size(); ++i) {
    sigaction(caught_.at(i), nullptr, &previous_.at(i));
    if (previous_.at(i).sa_handler != SIG_IGN) {
      sigaction(caught_.at(i), &action, nullptr);
    }
  }
}

CrashRestore::~CrashRestore() {
  for (std::size_t i = 0; i < caught_.size(); ++i) {
    sigaction(caught_.at(i), &previous_.at(i), nullptr);
  }
  restore().modes_known = false;
  restore().reset_length = 0;
  restore().descriptor = STDOUT_FILENO;
}

void CrashRestore::prepare(int descriptor, std::string_view bytes) {
  Restore& saved = restore();
  saved.reset_length = 0;  // a crash meanwhile writes nothing half-copied
  saved.descriptor = descriptor;
  if (bytes.size() <= saved.reset.size()) {
    std::copy(bytes.begin(), bytes.end(), saved.reset.begin());
    saved.reset_length = bytes.size();
  }
}

}  // namespace tarvesto
