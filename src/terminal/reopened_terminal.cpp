#include "terminal/reopened_terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace tarvesto {

namespace {

/// The descriptor is the controlling terminal of this process's session,
/// the one that /dev/tty opens.
bool is_controlling_terminal(int descriptor) {
  const pid_t session = getsid(0);
  return session > 0 && tcgetsid(descriptor) == session;
}

}  // namespace

int reopened_terminal(int descriptor, int flags) {
  if (is_controlling_terminal(descriptor)) {
    if (const int opened = open("/dev/tty", flags); opened >= 0) {
      return opened;
    }
  }
  const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
  return open(path.c_str(), flags);
}

}  // namespace tarvesto
