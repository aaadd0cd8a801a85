/*
 * Looks at another process from outside, through /proc and waitid. poll_wait takes the call number
 * and arguments from blocking_call, and for ppoll has ppoll_timeout follow the pointer among them.
 * Nothing is kept between calls, so each answer is a snapshot the process may already have left.
 */
#include "e2e/program_wait.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarvesto::e2e {

namespace {

/// The number and arguments of the system call the process is blocked in;
/// empty while it runs or is blocked outside one.
std::vector<std::uintptr_t> blocking_call(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  std::string first;
  if (!(file >> first) || first == "running" || first.starts_with('-')) {
    return {};
  }
  std::vector<std::uintptr_t> call{std::stoul(first)};
  std::string argument;
  // Six hexadecimal arguments follow the decimal call number; the stack pointer and program
  // counter after them stay unread.
  while (call.size() < 7 && file >> argument) {
    call.push_back(std::stoul(argument, nullptr, 16));
  }
  return call;
}

/// ppoll's timeout, read from the process's memory; nullopt for none.
std::optional<std::chrono::milliseconds> ppoll_timeout(pid_t pid, std::uintptr_t address) {
  if (address == 0) {
    return std::nullopt;
  }
  timespec timeout{};
  const int memory = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY);
  const ssize_t got =
      memory < 0 ? -1 : pread(memory, &timeout, sizeof timeout, static_cast<off_t>(address));
  if (memory >= 0) {
    close(memory);
  }
  if (got != static_cast<ssize_t>(sizeof timeout)) {
    return std::chrono::milliseconds(0);  // unreadable: not taken for a wait for ever
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::seconds(timeout.tv_sec) + std::chrono::nanoseconds(timeout.tv_nsec));
}

}  // namespace

std::optional<PollWait> poll_wait(pid_t pid) {
  const std::vector<std::uintptr_t> call = blocking_call(pid);
  if (call.size() < 4) {
    return std::nullopt;
  }
#ifdef SYS_poll
  if (call[0] == SYS_poll) {
    // Cut to 32 bits before the sign counts: -1 may show as 0xffffffff or as sixteen f digits, and
    // both become -1, a wait without end.
    const auto milliseconds = static_cast<int>(static_cast<std::uint32_t>(call[3]));
    return PollWait{
        milliseconds < 0 ? std::nullopt : std::optional(std::chrono::milliseconds(milliseconds)),
        call[2]};
  }
#endif
  if (call[0] == SYS_ppoll) {
    return PollWait{ppoll_timeout(pid, call[3]), call[2]};
  }
  return std::nullopt;
}

long bytes_read(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long value = 0;
  while (file >> name >> value) {
    if (name == "rchar:") {
      return value;
    }
  }
  // -1 tells an unreadable file from a process that has read 0 bytes.
  return -1;
}

bool has_ended(pid_t pid) {
  siginfo_t info{};
  // With WNOHANG, waitid also returns 0 while the child still runs, leaving si_pid 0, so the
  // comparison decides.
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

}  // namespace tarvesto::e2e
