#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace tarvesto {

namespace {

// Static because a signal handler can reach nothing else; SignalWatch is
// the only writer outside the handler.
volatile std::sig_atomic_t termination_signal = 0;
volatile std::sig_atomic_t stop_requested = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t wake_write_end = -1;

extern "C" void note_signal(int signal_number) {
  const int saved_errno = errno;
  switch (signal_number) {
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
      stop_requested = signal_number;
      break;
    case SIGCONT:
      continued = 1;
      break;
    case SIGWINCH:
      resized = 1;
      break;
    default:
      if (termination_signal == 0) {
        termination_signal = signal_number;
      }
      break;
  }
  const char byte = 0;
  // A full pipe already wakes the reader; nothing is lost by a failed write.
  [[maybe_unused]] const ssize_t written = write(wake_write_end, &byte, 1);
  errno = saved_errno;
}

int take_signal(volatile std::sig_atomic_t& flag) {
  const int signal_number = flag;
  flag = 0;
  return signal_number;
}

bool take_flag(volatile std::sig_atomic_t& flag) {
  const bool set = flag != 0;
  flag = 0;
  return set;
}

/// Keeps a signal ignored that the program was started with ignored (under
/// nohup, say): whoever started it asked for that.
/// One call for each signal, as the program starts: the handler goes in
/// and the previous one comes back from the same call; only a signal that
/// was ignored is put back. The caller holds the signals meanwhile, so one
/// that is to stay ignored never reaches the handler.
void install_handler(int signal_number, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked poll returns at once
  sigaction(signal_number, &action, previous);
  if (previous->sa_handler == SIG_IGN && signal_number != SIGWINCH && signal_number != SIGCONT) {
    sigaction(signal_number, previous, nullptr);  // discards it, if it came meanwhile
  }
}

/// The signals watched for a flag: those that end the program, then those
/// that stop, continue and resize it.
std::vector<int> watched_signals() {
  std::vector<int> signals = ending_signals();
  signals.insert(signals.end(), {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGWINCH});
  return signals;
}

}  // namespace

std::vector<int> ending_signals() {
  std::vector<int> signals = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGALRM,
                              SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
#ifdef SIGIO
  signals.push_back(SIGIO);
#endif
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
  for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) {
    signals.push_back(real_time);
  }
  return signals;
}

SignalWatch::SignalWatch(const std::vector<int>& ignored)
    : watched_(watched_signals()), previous_(watched_.size()) {
  if (pipe2(wake_pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("cannot create a pipe for signals");
  }
  termination_signal = 0;
  stop_requested = 0;
  continued = 0;
  resized = 0;
  wake_write_end = wake_pipe_[1];
  sigset_t all{};
  sigset_t before{};
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  for (std::size_t i = 0; i < watched_.size(); ++i) {
    if (std::find(ignored.begin(), ignored.end(), watched_.at(i)) != ignored.end()) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      sigaction(watched_.at(i), &ignore, &previous_.at(i));
    } else {
      install_handler(watched_.at(i), &previous_.at(i));
    }
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

SignalWatch::~SignalWatch() {
  for (std::size_t i = 0; i < watched_.size(); ++i) {
    sigaction(watched_.at(i), &previous_.at(i), nullptr);
  }
  wake_write_end = -1;
  close(wake_pipe_[0]);
  close(wake_pipe_[1]);
}

void SignalWatch::drain() const {
  char buffer[64];
  while (read(wake_pipe_[0], buffer, sizeof buffer) > 0) {
  }
}

int SignalWatch::termination() { return termination_signal; }
int SignalWatch::take_stop() { return take_signal(stop_requested); }
bool SignalWatch::stop_pending() { return stop_requested != 0; }
bool SignalWatch::take_continue() { return take_flag(continued); }
bool SignalWatch::take_resize() { return take_flag(resized); }

bool SignalWatch::catches(int signal_number) const {
  struct sigaction now {};
  sigaction(signal_number, nullptr, &now);
  return now.sa_handler == note_signal;
}

void SignalWatch::stop_process(int signal_number) const {
  struct sigaction ours {};
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  sigaction(signal_number, &by_default, &ours);
  raise(signal_number);  // the process stops here until SIGCONT
  sigaction(signal_number, &ours, nullptr);
}

void end_by_signal(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal_number);
  std::_Exit(128 + signal_number);  // only if the signal did not end the process
}

}  // namespace tarvesto
