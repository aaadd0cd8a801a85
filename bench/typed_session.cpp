#include "typed_session.h"

#include <iostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "command_session.h"
#include "figure_table.h"
#include "frame_check.h"
#include "recorded_frames.h"
#include "shortest_update.h"

namespace tarvesto::bench {

namespace {

constexpr int commands = 1000;
constexpr double cpu_goal = 2.5;          // times a cat round trip's
constexpr double session_goal = 1.05;     // times the shortest updates
constexpr long resident_goal_kib = 4096;  // 4 MiB
constexpr int cat_trips = 1000;

// The result of one typed run. Time, bytes, processor time and switches cover the typing alone;
// the peak covers the program's life up to the last key.
struct SessionFigures {
  double seconds = 0;
  std::size_t bytes = 0;
  harness::ProcessUsage used;
  long peak_kib = 0;
  /// What the terminal showed before each key, as it really stood.
  std::vector<Screen> states;
};

SessionFigures type_session(const Programs& programs, const RecordedSession& session,
                            bool synchronized) {
  harness::PtySession program(tarvesto_options(programs, synchronized));
  wait_for_frame(program, session.frames.at(0), "the first frame");
  const harness::ProcessUsage before = program.usage();
  const std::size_t bytes_before = program.output().size();
  std::vector<Screen> states;
  states.reserve(session.keys.size());
  Clock::duration typing{};
  for (std::size_t k = 0; k < session.keys.size(); ++k) {
    states.push_back(terminal_state(program.emulator()));  // not timed
    const auto start = Clock::now();
    type_and_wait(program, session.keys.at(k), session.frames.at(k + 1));
    typing += Clock::now() - start;
  }
  harness::ProcessUsage used = program.usage();
  used.cpu_time -= before.cpu_time;
  used.cpu_ticks -= before.cpu_ticks;
  used.voluntary_switches -= before.voluntary_switches;
  used.involuntary_switches -= before.involuntary_switches;
  const std::size_t bytes = program.output().size() - bytes_before;
  // The program's own peak: ru_maxrss after exit would also count the
  // forked copy of this benchmark, which exec only then replaced.
  const long peak_kib = used.peak_resident_kib;
  program.send("\x1b");
  if (!program.wait_for_exit()) {
    throw std::runtime_error("tarvesto did not end after the session");
  }
  return {std::chrono::duration<double>(typing).count(), bytes, used, peak_kib, std::move(states)};
}

/// A frame as text: every cell, the cursor and its visibility.
std::string frame_key(const Screen& frame) {
  // Every key has the same length, one byte a cell plus three, so two of them joined cannot be
  // confused with another pair.
  std::string key;
  for (int row = 1; row <= Screen::rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      key += static_cast<char>(frame.cell(row, column));
    }
  }
  key += static_cast<char>(frame.cursor_row());
  key += static_cast<char>(frame.cursor_column());
  key += frame.cursor_visible() ? 'v' : 'h';
  return key;
}

/// Whether cells differ in two rows or more: where the brackets of
/// synchronized output pay.
bool several_rows_differ(const Screen& before, const Screen& after) {
  int rows = 0;
  for (int row = 1; row <= Screen::rows && rows < 2; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      if (before.cell(row, column) != after.cell(row, column)) {
        ++rows;
        break;
      }
    }
  }
  return rows >= 2;
}

/// The shortest updates of all the session's frames together, each from
/// the terminal's real state before its key. The rounds of the session
/// repeat, so each pair of states is searched once.
std::size_t shortest_bytes(const RecordedSession& session, const std::vector<Screen>& states,
                           const TerminalCapabilities& terminal, bool synchronized) {
  std::unordered_map<std::string, std::size_t> known;
  std::size_t bytes = 0;
  for (std::size_t k = 0; k < session.keys.size(); ++k) {
    const Screen& before = states.at(k);
    const Screen& after = session.frames.at(k + 1);
    const std::string key = frame_key(before) + frame_key(after);
    auto found = known.find(key);
    if (found == known.end()) {
      const std::size_t size =
          shortest_update(before, after, terminal, !before.cursor_visible()).size();
      found = known.emplace(key, size).first;
    }
    bytes += found->second + (synchronized && several_rows_differ(before, after) ? 16 : 0);
  }
  return bytes;
}

/// cat's processor time for one key's round trip, measured the same way.
double cat_cpu_per_key_us() {
  harness::SessionOptions options;
  // With echo left on, the terminal itself would answer the key before cat did, and without raw
  // mode cat would get nothing until a newline. The R shows that stty has finished, and exec puts
  // cat in the shell's own process, the one whose usage is read.
  options.command = {"/bin/sh", "-c", "stty raw -echo && printf R && exec cat"};
  harness::PtySession cat(options);
  cat.wait_for_text("R");
  // R is printed before exec, so the pause lets cat take over ahead of the baseline.
  cat.read_until_quiet(std::chrono::milliseconds(30));
  const harness::ProcessUsage before = cat.usage();
  for (int trip = 0; trip < cat_trips; ++trip) {
    // The size is taken before sending, so that a fast answer still counts as growth.
    const std::size_t seen = cat.output().size();
    cat.send("k");
    cat.wait_until([&] { return cat.output().size() > seen; });
  }
  const auto used = cat.usage().cpu_time - before.cpu_time;
  return std::chrono::duration<double, std::micro>(used).count() / cat_trips;
}

/// The session's bytes against the bound, on a terminal with synchronized
/// output or without.
void print_session_bytes(const RecordedSession& session, const SessionFigures& run,
                         const TerminalCapabilities& terminal, bool synchronized) {
  const auto count = static_cast<double>(session.keys.size());
  const std::size_t shortest = shortest_bytes(session, run.states, terminal, synchronized);
  const double bytes_ratio = static_cast<double>(run.bytes) / static_cast<double>(shortest);
  print_figure(std::cout,
               synchronized ? "typed session: bytes written, synchronized output"
                            : "typed session: bytes written",
               std::to_string(run.bytes) + " bytes, " +
                   fixed(static_cast<double>(run.bytes) / count, 1) + " a key",
               "shortest updates from the real states " +
                   std::string(synchronized ? "and the brackets that pay " : "") +
                   std::to_string(shortest) + " (" + fixed(bytes_ratio, 2) + "x); goal <= 1.05x" +
                   (bytes_ratio <= session_goal ? ": met" : ": MISSED"));
}

}  // namespace

void measure_typed_session(const Programs& programs, const TerminalCapabilities& terminal) {
  std::string keys = command_session_keys(commands);
  keys.pop_back();  // the Esc: sent once the figures are taken
  const RecordedSession session = record_frames(keys);
  const auto count = static_cast<double>(session.keys.size());
  // On a terminal that has synchronized output, only the bytes differ.
  const SessionFigures synchronized = type_session(programs, session, true);
  const SessionFigures figures = type_session(programs, session, false);
  const double cpu_us = std::chrono::duration<double, std::micro>(figures.used.cpu_time).count();
  const std::string each = std::to_string(session.keys.size()) + " keys, each waited for";
  print_figure(std::cout, "typed session: 1000 commands",
               fixed(count / figures.seconds, 0) + " keys/s, " + fixed(figures.seconds, 2) + " s",
               each);
  print_session_bytes(session, figures, terminal, false);
  print_session_bytes(session, synchronized, terminal, true);
  const double cat_us = cat_cpu_per_key_us();
  const double per_key = cpu_us / count;
  print_figure(std::cout, "program processor time per key, waiting for each frame",
               fixed(per_key, 1) + " us",
               "cat " + fixed(cat_us, 1) +
                   " us a round trip, measured next: " + fixed(per_key / cat_us, 2) +
                   "x; goal <= 2.5x" + (per_key <= cpu_goal * cat_us ? ": met" : ": MISSED"));
  print_figure(
      std::cout, "typed session: context switches per key",
      fixed(static_cast<double>(figures.used.voluntary_switches) / count, 2) + " voluntary, " +
          fixed(static_cast<double>(figures.used.involuntary_switches) / count, 2) + " involuntary",
      "one wake-up a key is the least");
  print_figure(
      std::cout, "peak resident size after that session",
      fixed(static_cast<double>(figures.peak_kib) / 1024, 2) + " MiB",
      "goal <= 4 MiB" + std::string(figures.peak_kib <= resident_goal_kib ? ": met" : ": MISSED"));
}

}  // namespace tarvesto::bench
