// The end of an end-to-end session: Esc on the main screen, and what the
// program must leave behind.
#pragma once

#include <optional>

#include "harness/pty_session.h"

namespace tarvesto::testing {

/// Presses Esc and waits for the program to end; true when it exited with
/// status 0 and left the terminal's modes as they were before it started.
inline bool quits_cleanly(harness::PtySession& session) {
  session.send("\x1b");
  const std::optional<int> status = session.wait_for_exit();
  return status.has_value() && harness::exited_with(*status, 0) &&
         harness::same_modes(session.current_modes(), session.initial_modes());
}

}  // namespace tarvesto::testing
