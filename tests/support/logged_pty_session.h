// The end-to-end tests' sessions: the pseudo-terminal harness's session,
// written down in the session log (support/session_log.h) when it ends, for
// the renderer's verification: the terminal type and locale, the program
// and what went into its terminal's input.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <vector>

#include "harness/pty_session.h"
#include "support/session_log.h"

namespace tarvesto::testing {

/// What the session log keeps of a harness session.
inline TerminalRun terminal_run_of(const harness::PtySession& session) {
  const harness::SessionOptions& options = session.options();
  TerminalRun run{options.term,
                  options.locale,
                  options.rows,
                  options.columns,
                  session.runs_tarvesto(),
                  {},
                  options.ignored_signals,
                  {}};
  if (!options.command.empty()) {
    run.arguments.assign(options.command.begin() + 1, options.command.end());
  }
  for (const harness::WrittenInput& input : session.input_written()) {
    run.input.push_back({input.after, input.bytes});
  }
  return run;
}

class LoggedPtySession : public harness::PtySession {
 public:
  explicit LoggedPtySession(const harness::SessionOptions& options = {})
      : harness::PtySession(options) {}
  LoggedPtySession(const LoggedPtySession&) = delete;
  LoggedPtySession& operator=(const LoggedPtySession&) = delete;
  ~LoggedPtySession() {
    try {
      log_session({"", std::nullopt, terminal_run_of(*this)});
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
  }
};

}  // namespace tarvesto::testing
