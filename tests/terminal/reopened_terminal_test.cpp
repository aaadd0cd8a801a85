// Opening a terminal again: the new descriptor must reach the very
// terminal of the old one (the controlling one or any other), and its
// flags must stay its own.
#include "terminal/reopened_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <functional>
#include <string>

namespace tarvesto {
namespace {

/// A pseudo-terminal whose ends close with it.
struct Pty {
  int master = -1;
  int slave = -1;
  Pty() { openpty(&master, &slave, nullptr, nullptr, nullptr); }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
  ~Pty() {
    close(master);
    close(slave);
  }
};

/// Runs the check in a child that leads a session of its own, where it may
/// take a controlling terminal; its result is the child's exit status.
int in_own_session(const std::function<int()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    signal(SIGHUP, SIG_IGN);  // the hang-up as the terminals close at the end
    _exit(check());
  }
  int status = -1;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

/// What the master end reads within a second.
std::string read_master(int master) {
  pollfd ready{master, POLLIN, 0};
  std::array<char, 64> bytes{};
  if (poll(&ready, 1, 1000) != 1) {
    return "";
  }
  const ssize_t got = read(master, bytes.data(), bytes.size());
  return got > 0 ? std::string(bytes.data(), static_cast<std::size_t>(got)) : "";
}

/// 0 when the slave opened again writes to its own master without
/// blocking, while the slave itself still blocks; the failed step else.
int reaches_own_master(const Pty& pty) {
  const int opened = reopened_terminal(pty.slave, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (opened < 0 || isatty(opened) == 0) {
    return 1;
  }
  if ((fcntl(opened, F_GETFL) & O_NONBLOCK) == 0 || (fcntl(pty.slave, F_GETFL) & O_NONBLOCK) != 0) {
    return 2;
  }
  if (write(opened, "k", 1) != 1 || read_master(pty.master) != "k") {
    return 3;
  }
  close(opened);
  return 0;
}

TEST(ReopenedTerminalTest, TheNewDescriptorReachesTheSameTerminalWithFlagsOfItsOwn) {
  EXPECT_EQ(in_own_session([] {
              const Pty pty;
              return reaches_own_master(pty);
            }),
            0)
      << "without a controlling terminal";
  EXPECT_EQ(in_own_session([] {
              const Pty pty;
              ioctl(pty.slave, TIOCSCTTY, 0);
              return reaches_own_master(pty);
            }),
            0)
      << "the controlling terminal";
  EXPECT_EQ(in_own_session([] {
              const Pty controlling;
              ioctl(controlling.slave, TIOCSCTTY, 0);
              const Pty other;
              const int status = reaches_own_master(other);
              // Nothing went to the controlling terminal instead.
              pollfd stray{controlling.master, POLLIN, 0};
              return status != 0 ? status : poll(&stray, 1, 0) == 0 ? 0 : 4;
            }),
            0)
      << "another terminal than the controlling one";
}

}  // namespace
}  // namespace tarvesto
