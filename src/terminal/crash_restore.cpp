#include "terminal/crash_restore.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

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
  int input = STDIN_FILENO;
  volatile std::sig_atomic_t answers_owed = 0;
};

Restore& restore() {
  static Restore saved;
  return saved;
}

/// Milliseconds since the time, on the clock that a handler may read.
long milliseconds_since(const timespec& start) {
  constexpr long per_second = 1000;
  constexpr long nanoseconds_per = 1000000;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - start.tv_sec) * per_second + (now.tv_nsec - start.tv_nsec) / nanoseconds_per;
}

/// Counts status answers (CSI "0n" or "3n", the CSI as Esc "[" or 8-bit,
/// raw or in UTF-8) in bytes that come in any pieces.
class AnswerCount {
 public:
  /// True when the byte ends an answer.
  bool ends_answer(unsigned char byte) {
    constexpr unsigned char escape = 0x1B;
    constexpr unsigned char csi = 0x9B;
    const bool ends = byte == 'n' && (recent_[2] == '0' || recent_[2] == '3') &&
                      (recent_[1] == csi || (recent_[1] == '[' && recent_[0] == escape));
    recent_[0] = recent_[1];
    recent_[1] = recent_[2];
    recent_[2] = byte;
    return ends;
  }

 private:
  /// The last three bytes, oldest first.
  std::array<unsigned char, 3> recent_{};
};

/// Reads until the owed answers came or the wait is over; the bytes go
/// nowhere, as the program's last keys would have.
void read_owed_answers(const Restore& saved) {
  int owed = saved.answers_owed;
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  AnswerCount count;
  while (owed > 0) {
    const long left = crash_answer_wait_ms - milliseconds_since(start);
    pollfd watched{saved.input, POLLIN, 0};
    const int ready = left > 0 ? poll(&watched, 1, static_cast<int>(left)) : 0;
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    std::array<unsigned char, 256> bytes{};
    const ssize_t got = ready > 0 ? read(saved.input, bytes.data(), bytes.size()) : 0;
    if (got <= 0) {
      return;
    }
    for (ssize_t i = 0; i < got; ++i) {
      owed -= count.ends_answer(bytes.at(static_cast<std::size_t>(i))) ? 1 : 0;
    }
  }
}

extern "C" void restore_and_crash(int signal_number) {
  const Restore& saved = restore();
  // While the program's modes are still in place: every byte is read as it
  // comes.
  read_owed_answers(saved);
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
  restore().answers_owed = 0;
  restore().descriptor = STDOUT_FILENO;
}

void CrashRestore::note_answers_owed(int input_descriptor, int count) {
  Restore& saved = restore();
  saved.answers_owed = 0;  // a crash meanwhile reads nothing from a half-set descriptor
  saved.input = input_descriptor;
  saved.answers_owed = count;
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
