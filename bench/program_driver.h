// Driving the real program in the harness's pseudo-terminal as a user
// does: a key, then a wait until the terminal shows the frame the model
// says it must.
#pragma once

#include <chrono>
#include <string>

#include "console/screen.h"
#include "harness/pty_session.h"

namespace tarvesto::bench {

using Clock = std::chrono::steady_clock;

/// Milliseconds between two instants.
double milliseconds_between(Clock::time_point from, Clock::time_point to);

/// Where the benchmarks find the programs they run.
struct Programs {
  std::string tarvesto;
};

/// The options of a session of tarvesto at 80x25 on xterm-256color; with
/// synchronized, the terminal answers that it has synchronized output
/// (libvterm does not know the mode, so its answer is rewritten).
harness::SessionOptions tarvesto_options(const Programs& programs, bool synchronized = false);

/// Reads output until the terminal shows the frame; throws when it never does.
void wait_for_frame(harness::PtySession& session, const Screen& frame, const std::string& what);

/// Types one key (as the model spells it) and waits for the frame it brings.
void type_and_wait(harness::PtySession& session, const std::string& key, const Screen& frame);

/// The median of some values (they are sorted on the way).
double median(std::vector<double> values);

/// The median with the least and the most: "1.23 (1.01-1.90)".
std::string median_and_range(const std::vector<double>& values, int digits);

}  // namespace tarvesto::bench
