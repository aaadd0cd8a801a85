/*
 * Runs a program on a pseudo-terminal and plays the terminal's part. The constructor opens both
 * ends and forks; the parent exchanges bytes over the master and keeps the slave open to inspect
 * modes and queued input. Output goes to output_ and emulator_, whose replies reach pending_input_
 * directly, after a delay or once released, and write_pending sends them on. Nothing runs in the
 * background: bytes move only during calls such as send, pump and the waits. After hang_up master_
 * is -1, and once the program is reaped status_ holds its wait status.
 */
#include "harness/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace tarvesto::harness {

namespace {

using Clock = std::chrono::steady_clock;

/// Without a process descriptor (a kernel before 5.3) the end of the
/// program is looked for this often.
constexpr int exit_check_ms = 5;
/// Output that has not come this long after the program ended never will.
constexpr std::chrono::milliseconds last_output_quiet{50};

// Never negative, since poll takes a negative timeout as no limit. Fractions are cut off: 0.6 ms
// left gives 0.
int milliseconds_left(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  return static_cast<int>(std::max<long>(left.count(), 0));
}

bool is_utf8(const std::string& locale) {
  return locale.find("UTF-8") != std::string::npos || locale.find("utf8") != std::string::npos;
}

// The pointers lead into the strings' own buffers, so the vector passed in must outlive the result
// and stay unchanged. The closing null is what execve needs to find the end.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& text : strings) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

/// In the child, between fork and exec: the slave becomes the controlling
/// terminal and the standard streams. Only async-signal-safe calls here.
[[noreturn]] void become_program(int slave, char** argv, char** envp,
                                 const std::vector<int>& ignored_signals) {
  // Only a session leader can take a controlling terminal, so this must come before TIOCSCTTY.
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  dup2(slave, STDERR_FILENO);
  if (slave > STDERR_FILENO) {
    close(slave);
  }
  const rlimit no_core{0, 0};  // SIGQUIT must not leave core files behind
  setrlimit(RLIMIT_CORE, &no_core);
  // Blocked and ignored signals carry over through execve, so the mask inherited from the harness
  // is cleared and just the requested signals are set to be ignored.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (const int signal_number : ignored_signals) {
    sigaction(signal_number, &ignore, nullptr);
  }
  execve(argv[0], argv, envp);
  // Reached only when execve fails. _exit leaves alone the exit handlers and stdio buffers copied
  // from the parent; 127 is the shell's customary code for a command not found.
  _exit(127);
}

}  // namespace

PtySession::PtySession(const SessionOptions& options)
    : options_(options),
      emulator_(options.rows, options.columns, is_utf8(options.locale), options.alternate_screen),
      rewrite_answers_(options.rewrite_answers),
      answer_delay_(options.answer_delay) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // Were the program to inherit the master, closing it in the harness would no longer hang up the
  // terminal.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  // With a master that does not block, a read or write that cannot proceed returns at once, and
  // only poll waits.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // Taken before the fork, so these are the modes as they stood before the program could change
  // them.
  tcgetattr(slave_, &initial_modes_);
  start(options);
}

PtySession::~PtySession() {
  // Once reaped, the process id may belong to another process, so it is signalled only while
  // status_ is empty.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (pid_descriptor_ >= 0) {
    close(pid_descriptor_);
  }
  if (master_ >= 0) {
    close(master_);
  }
  close(slave_);
}

void PtySession::start(const SessionOptions& options) {
  std::vector<std::string> arguments = options.command;
  if (arguments.empty()) {
    arguments.emplace_back(TARVESTO_PROGRAM);
  }
  // This is the whole environment: nothing of the harness's own is passed on except what the
  // options name.
  std::vector<std::string> variables = {"TERM=" + options.term, "LC_ALL=" + options.locale,
                                        "PATH=/usr/bin:/bin"};
  variables.insert(variables.end(), options.environment.begin(), options.environment.end());
  // Both arrays are built before the fork because allocating memory in the child would not be
  // async-signal-safe.
  std::vector<char*> argv = c_strings(arguments);
  std::vector<char*> envp = c_strings(variables);
  started_ = Clock::now();
  pid_ = fork();
  if (pid_ < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid_ == 0) {
    become_program(slave_, argv.data(), envp.data(), options.ignored_signals);
  }
  // On failure this is -1, an entry poll skips; reap then looks for the exit every exit_check_ms
  // instead.
  pid_descriptor_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

// Returns when the terminal has accepted all the bytes, which does not mean the program has read
// them. Earlier pending input goes first.
void PtySession::send(std::string_view bytes) {
  if (master_ < 0) {
    throw std::runtime_error("cannot write to the pseudo-terminal: it was hung up");
  }
  pending_input_.append(bytes);
  const auto end = Clock::now() + default_deadline;
  write_pending();
  while (!pending_input_.empty()) {
    if (Clock::now() >= end) {
      throw std::runtime_error("the program has taken no input for too long");
    }
    // Output is read during the wait too, as a program stuck writing to a full terminal would not
    // get round to its input.
    transfer(milliseconds_left(end));
  }
}

bool PtySession::runs_tarvesto() const {
  return options_.command.empty() || options_.command.front() == TARVESTO_PROGRAM;
}

void PtySession::write_pending() {
  if (pending_input_.empty()) {
    return;
  }
  // The terminal may take only part: if "abc" is pending and 2 bytes go, "ab" is logged with its
  // time since the start and "c" stays for the next call.
  const ssize_t written = write(master_, pending_input_.data(), pending_input_.size());
  if (written > 0) {
    const auto after =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started_);
    input_written_.push_back({after, pending_input_.substr(0, static_cast<std::size_t>(written))});
    pending_input_.erase(0, static_cast<std::size_t>(written));
  } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
    throw std::runtime_error("cannot write to the pseudo-terminal");
  }
}

void PtySession::read_output() {
  std::array<char, 16384> buffer{};
  const ssize_t count = read(master_, buffer.data(), buffer.size());
  if (count <= 0) {
    return;
  }
  const std::string_view bytes(buffer.data(), static_cast<std::size_t>(count));
  output_.append(bytes);
  emulator_.feed(bytes);
  std::string answers = emulator_.take_answers();
  // Called after each successful read, with an empty string when no reply is owed.
  if (rewrite_answers_) {
    answers = rewrite_answers_(answers);
  }
  // The delay is looked at first, so holding applies only to answers that have none.
  if (answer_delay_.count() > 0 && !answers.empty()) {
    delayed_answers_.emplace_back(Clock::now() + answer_delay_, std::move(answers));
  } else {
    (holding_answers_ ? held_answers_ : pending_input_) += answers;
  }
  write_pending();
}

int PtySession::until_next_answer(int timeout_ms) const {
  if (delayed_answers_.empty()) {
    return timeout_ms;
  }
  // Rounded up so that poll does not wake just before the answer is due: with 3.2 ms to go, a
  // timeout of 10 or of -1 becomes 4, while a timeout of 2 stays 2.
  const auto due =
      std::chrono::ceil<std::chrono::milliseconds>(delayed_answers_.front().first - Clock::now());
  const int until_due = std::max(0, static_cast<int>(due.count()));
  return timeout_ms < 0 ? until_due : std::min(timeout_ms, until_due);
}

void PtySession::release_due_answers() {
  while (!delayed_answers_.empty() && delayed_answers_.front().first <= Clock::now()) {
    pending_input_ += delayed_answers_.front().second;
    delayed_answers_.pop_front();
  }
}

// Takes the waiting bytes out of the queue, so the program will not see them. Leaving canonical
// mode makes an unfinished line readable, and VMIN and VTIME of 0 make read return 0 on an empty
// queue instead of blocking. The modes found are put back afterwards.
std::string PtySession::unread_input() const {
  const termios modes = current_modes();
  termios raw = modes;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(slave_, TCSANOW, &raw);
  std::string bytes;
  std::array<char, 256> buffer{};
  for (ssize_t count = 0; (count = read(slave_, buffer.data(), buffer.size())) > 0;) {
    bytes.append(buffer.data(), static_cast<std::size_t>(count));
  }
  tcsetattr(slave_, TCSANOW, &modes);
  return bytes;
}

void PtySession::hold_answers() { holding_answers_ = true; }

// Returns the number of bytes released; they queue behind input already pending.
std::size_t PtySession::release_answers() {
  holding_answers_ = false;
  const std::size_t released = held_answers_.size();
  pending_input_ += held_answers_;
  held_answers_.clear();
  write_pending();
  return released;
}

// One round of exchange, waiting at most timeout_ms or until the next delayed answer is due. True
// only when there was output to read; a round that merely wrote input gives false.
bool PtySession::transfer(int timeout_ms) {
  release_due_answers();
  timeout_ms = until_next_answer(timeout_ms);
  write_pending();
  // A terminal is nearly always ready for writing, so asking for POLLOUT with nothing to send
  // would end each wait at once.
  const auto writing = static_cast<short>(pending_input_.empty() ? 0 : POLLOUT);
  const auto reading = static_cast<short>(reading_ ? POLLIN : 0);
  pollfd watched{master_, static_cast<short>(reading | writing), 0};
  if (poll(&watched, 1, timeout_ms) <= 0) {
    return false;
  }
  const bool readable = (watched.revents & POLLIN) != 0;
  if (readable) {
    read_output();
  }
  if ((watched.revents & POLLOUT) != 0) {
    write_pending();
  }
  return readable;
}

void PtySession::pump(std::chrono::milliseconds wait) {
  if (master_ < 0) {
    // Sleeping keeps the pace of wait_until after a hang-up, which would otherwise spin.
    std::this_thread::sleep_for(wait);
    return;
  }
  transfer(static_cast<int>(wait.count()));
}

void PtySession::read_until_quiet(std::chrono::milliseconds quiet) {
  while (master_ >= 0 && (transfer(static_cast<int>(quiet.count())) || !pending_input_.empty())) {
  }
}

bool PtySession::wait_until(const std::function<bool()>& condition,
                            std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  // The condition is tested before the clock, so one that already holds succeeds even with a
  // deadline of 0.
  while (!condition()) {
    if (Clock::now() >= end) {
      return false;
    }
    // Short slices recheck conditions that no output announces. The added 1 makes up for the
    // fraction cut off: 25 ms left waits 10, 3.4 ms waits 4, and 0.4 ms waits 1 rather than 0.
    pump(std::chrono::milliseconds(std::min(10, milliseconds_left(end) + 1)));
  }
  return true;
}

bool PtySession::wait_for_row(int row, std::string_view text) {
  return wait_until([&] { return this->row(row) == text; });
}

bool PtySession::wait_for_text(std::string_view text) {
  // Rows are joined by line feeds, so a text that spans two rows must contain one.
  return wait_until([&] { return screen_text().find(text) != std::string::npos; });
}

std::string PtySession::screen_text() const {
  std::string text;
  for (int row = 1; row <= rows(); ++row) {
    text += this->row(row) + '\n';
  }
  return text;
}

int PtySession::queued_input() const {
  int count = 0;
  return ioctl(slave_, FIONREAD, &count) == 0 ? count : 0;
}

int PtySession::queued_output() const {
  int count = 0;
  return master_ >= 0 && ioctl(master_, FIONREAD, &count) == 0 ? count : 0;
}

void PtySession::resize(int rows, int columns) {
  // The emulator changes first, so that what the program redraws on SIGWINCH meets a screen of the
  // new size.
  emulator_.resize(rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
}

void PtySession::hang_up() {
  close(master_);
  // Marks the hang-up for the other methods: send throws, pump only sleeps, and the destructor
  // does not close the descriptor again.
  master_ = -1;
}

void PtySession::send_signal(int signal_number) const { kill(pid_, signal_number); }

termios PtySession::current_modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

// Waits for the program's end until the given time and records status, time and resources once;
// later calls return true at once, as a reaped child cannot be waited for again.
bool PtySession::reap(Clock::time_point end) {
  while (!status_) {
    int status = 0;
    if (wait4(pid_, &status, WNOHANG, &exit_resources_) == pid_) {
      exit_time_ = Clock::now();
      status_ = status;
      break;
    }
    if (Clock::now() >= end) {
      return false;
    }
    // Output is read meanwhile: the program's last frame must not block it;
    // and answers on their way still arrive, as from a real terminal.
    release_due_answers();
    write_pending();
    // The process descriptor turns readable when the program ends. An entry of -1 is skipped,
    // which leaves out the output while reading is off.
    std::array<pollfd, 2> watched = {
        {{pid_descriptor_, POLLIN, 0}, {reading_ ? master_ : -1, POLLIN, 0}}};
    const int timeout =
        until_next_answer(pid_descriptor_ >= 0 ? milliseconds_left(end)
                                               : std::min(exit_check_ms, milliseconds_left(end)));
    if (poll(watched.data(), watched.size(), timeout) > 0 && (watched[1].revents & POLLIN) != 0) {
      read_output();
    }
  }
  return true;
}

std::optional<int> PtySession::wait_for_exit(std::chrono::milliseconds deadline) {
  if (!reap(Clock::now() + deadline)) {
    return std::nullopt;
  }
  // The program's last output may still sit in the terminal after it has been reaped, so it is
  // collected before the status is returned.
  read_until_quiet(last_output_quiet);
  return status_;
}

bool ended_by_signal(int status, int signal_number) {
  return WIFSIGNALED(status) && WTERMSIG(status) == signal_number;
}

// The exit code means something only after a normal exit: a program killed by signal 9 has status
// 9, whose code bits read 0 and would pass for success.
bool exited_with(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// Compared field by field, since padding bytes in the structure need not agree.
bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace tarvesto::harness
