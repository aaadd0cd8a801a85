// The end-to-end tests drive the real program through the pseudo-terminal
// harness (harness/pty_session.h), which the terminal benchmark shares;
// these names keep the tests' own spelling. Their sessions are the logged
// kind, which the renderer's verification replays.
#pragma once

#include "harness/pty_session.h"
#include "support/logged_pty_session.h"

namespace tarvesto::e2e {

using harness::default_deadline;
using harness::EmulatorProperties;
using harness::ended_by_signal;
using harness::exited_with;
using harness::ProcessUsage;
using harness::same_modes;
using harness::SessionOptions;
using PtySession = testing::LoggedPtySession;

}  // namespace tarvesto::e2e
