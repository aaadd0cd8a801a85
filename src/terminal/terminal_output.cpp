#include "terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "terminal/reopened_terminal.h"

namespace tarvesto {

namespace {

/// The same terminal opened again, not blocking; -1 where that fails.
int open_without_blocking(int descriptor) {
  const int opened = reopened_terminal(descriptor, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (opened >= 0 && isatty(opened) == 0) {
    close(opened);
    return -1;
  }
  return opened;
}

}  // namespace

TerminalOutput::TerminalOutput(int descriptor, const SignalWatch& signals)
    : signals_(signals), descriptor_(open_without_blocking(descriptor)) {
  own_ = descriptor_ >= 0;
  if (!own_) {
    descriptor_ = descriptor;
  }
}

TerminalOutput::~TerminalOutput() {
  if (own_) {
    close(descriptor_);
  }
}

bool TerminalOutput::write_all(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
      return true;  // a terminal that is gone takes nothing more: not a wait
    } else if (!wait_for_room()) {
      return false;
    }
  }
  return true;
}

void TerminalOutput::write_without_waiting(std::string_view bytes) const {
  // The shared descriptor does not block for this one write only.
  const int flags = own_ ? -1 : fcntl(descriptor_, F_GETFL);
  if (!own_ && (flags < 0 || fcntl(descriptor_, F_SETFL, flags | O_NONBLOCK) != 0)) {
    return;  // a blocking write could wait for ever
  }
  [[maybe_unused]] const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
  if (!own_) {
    fcntl(descriptor_, F_SETFL, flags);
  }
}

bool TerminalOutput::wait_for_room() const {
  for (;;) {
    // Looked at before every wait: a signal that came before the poll has
    // set its flag, one that comes during it wakes the poll.
    if (SignalWatch::termination() != 0) {
      tcflush(descriptor_, TCOFLUSH);
      return false;
    }
    if (SignalWatch::stop_pending()) {
      return false;
    }
    std::array<pollfd, 2> watched = {
        {{descriptor_, POLLOUT, 0}, {signals_.wake_descriptor(), POLLIN, 0}}};
    if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
      return true;  // nothing to wait on: the write says what is wrong
    }
    if (watched[1].revents != 0) {
      signals_.drain();
    }
    if (watched[0].revents != 0) {
      return true;
    }
  }
}

}  // namespace tarvesto
