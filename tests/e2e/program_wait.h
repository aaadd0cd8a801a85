// What the program is doing while a test looks: blocked waiting for input,
// and for how long, and how much it has read; the kernel's view through
// /proc/<pid>, so that a test waits for a state instead of timing the
// program.
//
// Only poll and ppoll count as the program's wait: the front end waits for
// input and signals in one of them. Elsewhere, or while it runs, there is
// no wait to show.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvesto::e2e {

/// What the program asks the terminal when it holds bytes (a lone Esc),
/// whose answer tells it that nothing followed them.
inline constexpr std::string_view status_request = "\x1b[5n";

struct PollWait {
  /// How long the wait may last; nullopt: until input or a signal comes.
  std::optional<std::chrono::milliseconds> timeout;
  /// How many descriptors it watches: the key wait watches the input and
  /// the signals' pipe, the wait for answers at the end the input alone.
  std::uintptr_t descriptors = 0;
};

/// The wait the program is blocked in, if it is blocked in poll or ppoll.
std::optional<PollWait> poll_wait(pid_t pid);

/// Bytes the program has read so far (rchar), files and terminal alike.
long bytes_read(pid_t pid);

/// True once the program has ended, without collecting its status (the
/// session's wait_for_exit still can).
bool has_ended(pid_t pid);

}  // namespace tarvesto::e2e
