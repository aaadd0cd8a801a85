/*
 * Runs a program on a pseudo-terminal and plays the terminal's part. Output enters through
 * read_some, which counts it, feeds the emulator and sends the emulator's answers back; send in
 * turn calls read_some when the program's input is full. The waits are loops around read_some.
 */
#include "pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tarvesto::bench {

namespace {

int milliseconds_left(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

PtyProgram::PtyProgram(const std::string& program) {
  winsize size{};
  size.ws_row = Screen::rows;
  size.ws_col = Screen::columns;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) {
    throw std::runtime_error("forkpty failed");
  }
  if (pid_ == 0) {
    std::array<char*, 2> argv = {const_cast<char*>(program.c_str()), nullptr};
    // Replaces the caller's environment, so its terminal type and locale cannot change the output
    // measured.
    std::array<char*, 4> envp = {const_cast<char*>("TERM=xterm-256color"),
                                 const_cast<char*>("LC_ALL=C.UTF-8"),
                                 const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails; _exit skips the exit handlers and stream buffers copied from
    // the parent.
    _exit(127);
  }
  // Without O_NONBLOCK a write to a full input would block here, and send would never see EAGAIN
  // and drain the output.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
  // Once wait_for_exit has collected the program, its pid may belong to another process and must
  // not be killed.
  if (!exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(master_);
}

bool PtyProgram::read_some(int timeout_ms) {
  pollfd watched{master_, POLLIN, 0};
  if (poll(&watched, 1, timeout_ms) <= 0) {
    return false;
  }
  std::array<char, 16384> buffer{};
  const ssize_t count = read(master_, buffer.data(), buffer.size());
  if (count <= 0) {
    return false;
  }
  bytes_ += static_cast<std::size_t>(count);
  terminal_.feed({buffer.data(), static_cast<std::size_t>(count)});
  std::array<char, 256> answer{};
  // Repeats until nothing is left, as an answer may exceed the buffer.
  for (std::size_t n = 0; (n = terminal_.take_answer(answer.data(), answer.size())) > 0;) {
    send({answer.data(), n});
  }
  return true;
}

void PtyProgram::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (errno == EAGAIN) {
      read_some(10);  // the program writes while its input is full
    } else {
      throw std::runtime_error("cannot write to the pseudo-terminal");
    }
  }
}

bool PtyProgram::read_until_shown(const Screen& model, Clock::duration deadline) {
  const auto end = Clock::now() + deadline;
  // The screen is checked before the clock, so a frame already shown succeeds even with a zero
  // deadline.
  while (!terminal_.shows(model)) {
    if (Clock::now() >= end) {
      return false;
    }
    read_some(milliseconds_left(end));
  }
  return true;
}

void PtyProgram::read_until_quiet(Clock::duration quiet) {
  const auto quiet_ms = std::chrono::duration_cast<std::chrono::milliseconds>(quiet).count();
  // Each chunk of output starts the quiet time anew.
  while (read_some(static_cast<int>(quiet_ms))) {
  }
}

std::size_t PtyProgram::take_byte_count() {
  const std::size_t count = bytes_;
  bytes_ = 0;
  return count;
}

// Call this before wait_for_exit succeeds: the /proc entry vanishes once the program is collected.
long PtyProgram::cpu_ticks() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  const std::string text{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
  // Fields after the command name, which is in parentheses and may hold blanks.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::vector<std::string> values{std::istream_iterator<std::string>(fields),
                                  std::istream_iterator<std::string>()};
  constexpr std::size_t utime = 11;  // fields 14 and 15, counted from field 3
  constexpr std::size_t stime = 12;
  return std::stol(values.at(utime)) + std::stol(values.at(stime));
}

rusage PtyProgram::wait_for_exit(Clock::duration deadline) {
  const auto end = Clock::now() + deadline;
  rusage usage{};
  int status = 0;
  // With WNOHANG, 0 means still running; usage is filled when the program is collected.
  while (wait4(pid_, &status, WNOHANG, &usage) == 0) {
    if (Clock::now() >= end) {
      throw std::runtime_error("the program did not end");
    }
    read_some(10);  // its last output must not fill the terminal and block it
  }
  exited_ = true;
  return usage;
}

}  // namespace tarvesto::bench
