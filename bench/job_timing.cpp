/*
 * Times a short polynomial division from spawn to exit and sets it beside other programs doing the
 * same job. Each round runs Tarvesto, the peers that are installed and /bin/true once, every one
 * in a pseudo-terminal session of its own. The floors, meaning round trips, cost per byte and a
 * bare process's end, are measured after the rounds and combined into the limits that Tarvesto is
 * judged by. Medians are reported throughout, and a session that doesn't behave as expected ends
 * the measurement with an exception.
 */
#include "job_timing.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "figure_table.h"
#include "recorded_frames.h"

namespace tarvesto::bench {

namespace {

constexpr int runs = 40;
constexpr int round_trips = 400;
/// f = x^2 + 1 and g = x - 1, f / g, the result discarded, Esc.
constexpr std::string_view job_keys = "=1\r1,0,1\r=2\r1,-1\r/1\r2\r\r\x1b";
/// The same job in PARI/GP, a line at a time.
const std::vector<std::string>& gp_lines() {
  static const std::vector<std::string> lines = {"a=x^2+1", "b=x-1", "divrem(a,b)", "\\q"};
  return lines;
}
constexpr std::string_view python_job =
    "import numpy; q, r = numpy.polydiv([1, 0, 1], [1, -1]); print(q, r)";
// Full paths, because installed looks at the file itself and doesn't search PATH.
constexpr const char* python = "/usr/bin/python3";
constexpr const char* gp = "/usr/bin/gp";

// Shows only that the path exists; run_rounds also calls succeeds to learn whether the program
// really runs.
bool installed(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

harness::SessionOptions running(std::vector<std::string> command) {
  harness::SessionOptions options;
  options.command = std::move(command);
  return options;
}

/// The command runs and exits with 0.
bool succeeds(const std::vector<std::string>& command) {
  harness::PtySession session(running(command));
  const std::optional<int> status = session.wait_for_exit();
  // An empty status means that no exit was seen, which counts as failure.
  return status && harness::exited_with(*status, 0);
}

void require(bool met, const std::string& what, const harness::PtySession& session) {
  if (!met) {
    // The screen's text goes into the message, since it is often the only trace of what the
    // program was doing.
    throw std::runtime_error(what + ":\n" + session.screen_text());
  }
}

void require_exit(harness::PtySession& session, const std::string& what) {
  // Any exit status will do here; only a process that hasn't ended throws.
  if (!session.wait_for_exit()) {
    throw std::runtime_error(what + " did not end:\n" + session.screen_text());
  }
}

// The three times overlap: the whole run contains both the first frame and the time from Esc to
// exit. bytes is all the output of the session.
struct TarvestoRun {
  double first_frame_ms;
  double escape_to_exit_ms;
  double spawn_to_exit_ms;
  std::size_t bytes;
};

TarvestoRun run_tarvesto(const Programs& programs, const RecordedSession& job) {
  const auto spawn = Clock::now();
  harness::PtySession session(tarvesto_options(programs));
  wait_for_frame(session, job.frames.at(0), "the first frame");
  const auto first_frame = Clock::now();
  // The last key is left out because it ends the program and so brings no frame to wait for. The
  // job must have at least one key, as back() is called on the list below.
  for (std::size_t k = 0; k + 1 < job.keys.size(); ++k) {
    type_and_wait(session, job.keys.at(k), job.frames.at(k + 1));
  }
  // Read before the send, so that the key's way to the program is part of the time.
  const auto escape = Clock::now();
  session.send(job.keys.back());
  require_exit(session, "tarvesto");
  // Both ends use the exit time kept by the session, not the moment when this function gets to run
  // again.
  return {milliseconds_between(spawn, first_frame),
          milliseconds_between(escape, session.exit_time()),
          milliseconds_between(spawn, session.exit_time()), session.output().size()};
}

/// gp's prompt, "? ", alone on the cursor's row with the cursor after it.
bool at_gp_prompt(const harness::PtySession& session, int below_row) {
  // A below_row of 0 admits any row. After Enter the caller passes the row of the line just typed,
  // so only a prompt further down counts as the answer to it.
  return session.cursor_row() > below_row && session.row(session.cursor_row()) == "?" &&
         session.cursor_column() == 3;
}

/// Types each line a key at a time, waiting for each key's echo and, after
/// Enter, for the next prompt (or, after the last line, for the end).
double run_gp() {
  const auto spawn = Clock::now();
  harness::PtySession session(running({gp, "-q"}));
  require(session.wait_until([&] { return at_gp_prompt(session, 0); }), "gp showed no prompt",
          session);
  for (const std::string& line : gp_lines()) {
    // typed is the length of the line so far. For "b=x-1", typed = 3 sends "x" and waits until the
    // row reads "? b=x".
    for (std::size_t typed = 1; typed <= line.size(); ++typed) {
      session.send(line.substr(typed - 1, 1));
      const std::string shown = "? " + line.substr(0, typed);
      require(session.wait_until([&] { return session.row(session.cursor_row()) == shown; }),
              "gp did not echo " + shown, session);
    }
    // Taken before Enter is sent, because the cursor may move as soon as gp reads it.
    const int row = session.cursor_row();
    session.send("\r");
    // Compares addresses, not text, so a line that happened to equal the last one would still wait
    // for its prompt. This works because gp_lines returns the same static vector each time and
    // line refers into it.
    if (&line != &gp_lines().back()) {
      require(session.wait_until([&] { return at_gp_prompt(session, row); }),
              "gp showed no prompt after " + line, session);
    }
  }
  require_exit(session, "gp");
  return milliseconds_between(spawn, session.exit_time());
}

double run_to_exit(const std::vector<std::string>& command) {
  const auto spawn = Clock::now();
  harness::PtySession session(running(command));
  require_exit(session, command.front());
  return milliseconds_between(spawn, session.exit_time());
}

harness::SessionOptions raw_cat() {
  // Raw mode hands bytes on at once and unchanged, and with echo off whatever comes back was
  // written by cat. R is printed only after stty has succeeded, so seeing it means that the
  // terminal is ready.
  return running({"/bin/sh", "-c", "stty raw -echo && printf R && exec cat"});
}

/// Bytes to a program that writes back what it reads, and back; the
/// median in microseconds.
double round_trip_us(std::size_t bytes, int trips) {
  harness::PtySession session(raw_cat());
  session.wait_for_text("R");
  const std::string block(bytes, 'k');
  std::vector<double> times;
  for (int trip = 0; trip < trips; ++trip) {
    // The output keeps growing over the session, so each trip waits for its own bytes on top of
    // what was there before. Only one block is on its way at a time.
    const std::size_t before = session.output().size();
    const auto start = Clock::now();
    session.send(block);
    session.wait_until([&] { return session.output().size() >= before + bytes; });
    // Milliseconds to microseconds: 0.02 ms is stored as 20. The first trip may include the start
    // of cat, which a median over many trips absorbs.
    times.push_back(milliseconds_between(start, Clock::now()) * 1000);
  }
  return median(times);
}

/// From one key to the end of a program that ends on it and does nothing
/// else: the least that ending on a key costs.
double bare_end_ms() {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    // A new session for every run, since head ends after the one byte it reads.
    harness::PtySession session(
        running({"/bin/sh", "-c", "stty raw -echo && printf R && exec head -c 1 >/dev/null"}));
    session.wait_for_text("R");
    // R is printed before the shell turns into head. The pause gives head time to start, so that
    // its start-up stays out of the figure.
    session.read_until_quiet(std::chrono::milliseconds(5));
    const auto sent = Clock::now();
    session.send("q");
    require_exit(session, "head");
    times.push_back(milliseconds_between(sent, session.exit_time()));
  }
  return median(times);
}

std::string ratio(double a, double b) { return fixed(a / b, 2) + "x"; }

std::string verdict(bool met, const std::string& goal) {
  return "; goal " + goal + (met ? ": met" : ": MISSED");
}

/// A peer's row: its median beside Tarvesto's.
void print_peer(const std::string& name, const std::vector<double>& times, double tarvesto_ms,
                bool against_goal) {
  // run_rounds leaves the list empty when the peer can't be run, so this return also keeps median
  // from being given nothing.
  if (times.empty()) {
    print_figure(std::cout, "whole job: " + name, "skipped: not installed");
    return;
  }
  // The goal is tested as a product but means the same as the printed ratio: at 4 ms for Tarvesto
  // and 10 ms for the peer, the ratio is 0.40x, and 10 >= 8 meets it.
  const double peer = median(times);
  print_figure(std::cout, "whole job: " + name,
               fixed(peer, 2) + " ms median of " + std::to_string(times.size()),
               "Tarvesto takes " + ratio(tarvesto_ms, peer) + " of this" +
                   (against_goal ? verdict(peer >= 2 * tarvesto_ms, "<= 0.5x") : ""));
}

/// Every run of each program, taken round by round so that a change in
/// the machine's load falls on all of them alike.
struct Rounds {
  std::vector<TarvestoRun> tarvesto;
  std::vector<double> gp;
  std::vector<double> python;
  std::vector<double> nothing;
};

Rounds run_rounds(const Programs& programs, const RecordedSession& job) {
  // The file is looked for first, so no process is started for a missing program.
  const bool have_gp = installed(gp) && succeeds({gp, "--version-short"});
  // Python without numpy counts as not installed, because the job needs it.
  const bool have_python = installed(python) && succeeds({python, "-c", "import numpy"});
  Rounds rounds;
  for (int run = 0; run < runs; ++run) {
    rounds.tarvesto.push_back(run_tarvesto(programs, job));
    if (have_gp) {
      rounds.gp.push_back(run_gp());
    }
    if (have_python) {
      rounds.python.push_back(run_to_exit({python, "-c", std::string(python_job)}));
    }
    // /bin/true does no work, so its time is the cost of spawning and ending a process in the
    // terminal.
    rounds.nothing.push_back(run_to_exit({"/bin/true"}));
  }
  return rounds;
}

/// The medians of Tarvesto's runs.
struct TarvestoMedians {
  double first_frame_ms;
  double escape_ms;
  double whole_ms;
  double bytes;
};

// Each column gets its own median, so the four values may come from different runs and needn't add
// up.
TarvestoMedians medians_of(const std::vector<TarvestoRun>& runs_made) {
  std::vector<double> first_frame;
  std::vector<double> escape;
  std::vector<double> whole;
  std::vector<double> bytes;
  for (const TarvestoRun& run : runs_made) {
    first_frame.push_back(run.first_frame_ms);
    escape.push_back(run.escape_to_exit_ms);
    whole.push_back(run.spawn_to_exit_ms);
    bytes.push_back(static_cast<double>(run.bytes));
  }
  return {median(first_frame), median(escape), median(whole), median(bytes)};
}

/// What the terminal and the system cost at the least.
struct Floors {
  // Mind the units: true_ms and end_ms are milliseconds, trip_us and byte_us microseconds.
  double true_ms;
  double trip_us;
  double byte_us;
  double end_ms;
};

Floors measure_floors(const Rounds& rounds) {
  const double trip_us = round_trip_us(1, round_trips);
  // A quarter of the trips, 100, with blocks of 1000 bytes.
  const double block_us = round_trip_us(1000, round_trips / 4);
  // The block carries 999 bytes more than the single-byte trip, so the difference is spread over
  // 999. With 20 us for one byte and 119.9 us for the block, a byte costs 99.9 / 999 = 0.1 us,
  // there and back. If noise makes the block the faster one, the cost is held at 0.
  return {median(rounds.nothing), trip_us, std::max(0.0, (block_us - trip_us) / 999),
          bare_end_ms()};
}

void print_floors(const Floors& floors) {
  print_figure(std::cout, "spawn to exit of /bin/true in the terminal",
               fixed(floors.true_ms, 2) + " ms median of " + std::to_string(runs));
  print_figure(std::cout, "key round trip through the terminal (cat)",
               fixed(floors.trip_us, 1) + " us median of " + std::to_string(round_trips));
  print_figure(std::cout, "bytes through the terminal (1000 to cat and back)",
               fixed(floors.byte_us * 1000, 1) + " ns a byte", "over a round trip of one byte");
}

// An example of the limit: /bin/true at 1 ms, 24 keys, 20 us a trip and 5000 bytes at 0.1 us give
// 1 + 25 * 0.02 + 0.5 = 2 ms, so the goal is met up to 3 ms.
void print_tarvesto(const TarvestoMedians& tarvesto, const Floors& floors, double keys) {
  // Spawning, a round trip a key and one for the status exchange, and the
  // bytes the program writes at the pseudo-terminal's speed.
  const double limit =
      floors.true_ms + (keys + 1) * floors.trip_us / 1000 + tarvesto.bytes * floors.byte_us / 1000;
  const std::string of_runs = " ms median of " + std::to_string(runs);
  print_figure(std::cout, "whole job: Tarvesto, " + fixed(keys, 0) + " keys, spawn to exit",
               fixed(tarvesto.whole_ms, 2) + of_runs,
               "limit " + fixed(limit, 2) + " ms (/bin/true, " + fixed(keys + 1, 0) +
                   " round trips, " + fixed(tarvesto.bytes, 0) +
                   " bytes): " + ratio(tarvesto.whole_ms, limit) +
                   verdict(tarvesto.whole_ms <= 1.5 * limit, "within 1.5x"));
  const double trip_ms = floors.trip_us / 1000;
  // The verdict allows one round trip plus 0.5 ms. The printed limit, which adds the end of a bare
  // process, is there for comparison and doesn't decide it.
  print_figure(std::cout, "whole job: of which Esc to exit", fixed(tarvesto.escape_ms, 2) + of_runs,
               "limit " + fixed(trip_ms + floors.end_ms, 2) + " ms (a status round trip " +
                   fixed(trip_ms, 2) + " and the end of a bare process " + fixed(floors.end_ms, 2) +
                   ")" +
                   verdict(tarvesto.escape_ms <= trip_ms + 0.5, "within 0.5 ms of a round trip"));
}

}  // namespace

void measure_job(const Programs& programs) {
  // The frames are recorded once, before any timing, and every run is checked against the same
  // ones.
  const RecordedSession job = record_frames(job_keys);
  const Rounds rounds = run_rounds(programs, job);
  const TarvestoMedians tarvesto = medians_of(rounds.tarvesto);
  // Needs the finished rounds, whose /bin/true times give the first floor.
  const Floors floors = measure_floors(rounds);
  print_floors(floors);
  print_tarvesto(tarvesto, floors, static_cast<double>(job.keys.size()));
  print_peer("gp -q typed in the terminal", rounds.gp, tarvesto.whole_ms, true);
  print_peer("python3 with numpy, as a script", rounds.python, tarvesto.whole_ms, false);
  // The first frame is judged against /bin/true's whole life: 1.8 ms beside 1 ms is 1.80x and
  // meets the goal.
  print_figure(std::cout, "start-up: spawn to the first full frame",
               fixed(tarvesto.first_frame_ms, 2) + " ms median of " + std::to_string(runs),
               "/bin/true " + fixed(floors.true_ms, 2) +
                   " ms: " + ratio(tarvesto.first_frame_ms, floors.true_ms) +
                   verdict(tarvesto.first_frame_ms <= 2 * floors.true_ms, "within 2x"));
}

}  // namespace tarvesto::bench
