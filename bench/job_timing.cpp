#include "job_timing.h"

#include <sys/stat.h>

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
constexpr const char* python = "/usr/bin/python3";
constexpr const char* gp = "/usr/bin/gp";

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
  return status && harness::exited_with(*status, 0);
}

void require(bool met, const std::string& what, const harness::PtySession& session) {
  if (!met) {
    throw std::runtime_error(what + ":\n" + session.screen_text());
  }
}

void require_exit(harness::PtySession& session, const std::string& what) {
  if (!session.wait_for_exit()) {
    throw std::runtime_error(what + " did not end:\n" + session.screen_text());
  }
}

struct TarvestoRun {
  double first_frame_ms;
  double escape_to_exit_ms;
  double spawn_to_exit_ms;
};

TarvestoRun run_tarvesto(const Programs& programs, const RecordedSession& job) {
  const auto spawn = Clock::now();
  harness::PtySession session(tarvesto_options(programs));
  wait_for_frame(session, job.frames.at(0), "the first frame");
  const auto first_frame = Clock::now();
  for (std::size_t k = 0; k + 1 < job.keys.size(); ++k) {
    type_and_wait(session, job.keys.at(k), job.frames.at(k + 1));
  }
  const auto escape = Clock::now();
  session.send(job.keys.back());
  require_exit(session, "tarvesto");
  return {milliseconds_between(spawn, first_frame),
          milliseconds_between(escape, session.exit_time()),
          milliseconds_between(spawn, session.exit_time())};
}

/// gp's prompt, "? ", alone on the cursor's row with the cursor after it.
bool at_gp_prompt(const harness::PtySession& session, int below_row) {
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
    for (std::size_t typed = 1; typed <= line.size(); ++typed) {
      session.send(line.substr(typed - 1, 1));
      const std::string shown = "? " + line.substr(0, typed);
      require(session.wait_until([&] { return session.row(session.cursor_row()) == shown; }),
              "gp did not echo " + shown, session);
    }
    const int row = session.cursor_row();
    session.send("\r");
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

/// One byte to a program that writes back what it reads, and back.
double key_round_trip_us() {
  harness::PtySession session(running({"/bin/sh", "-c", "stty raw -echo && printf R && exec cat"}));
  session.wait_for_text("R");
  std::vector<double> times;
  for (int trip = 0; trip < round_trips; ++trip) {
    const std::size_t before = session.output().size();
    const auto start = Clock::now();
    session.send("k");
    session.wait_until([&] { return session.output().size() > before; });
    times.push_back(milliseconds_between(start, Clock::now()) * 1000);
  }
  return median(times);
}

std::string ratio(double a, double b) { return fixed(a / b, 2) + "x"; }

std::string verdict(bool met, const std::string& goal) {
  return "; goal " + goal + (met ? ": met" : ": MISSED");
}

/// A peer's row; an empty command means gp typed a key at a time. The
/// check says whether the peer is there at all.
void print_peer(const std::string& name, const std::vector<std::string>& check, double tarvesto_ms,
                const std::vector<std::string>& command) {
  if (!installed(check.front()) || !succeeds(check)) {
    print_figure(std::cout, "whole job: " + name, "skipped: not installed");
    return;
  }
  std::vector<double> times;
  times.reserve(runs);
  for (int run = 0; run < runs; ++run) {
    times.push_back(command.empty() ? run_gp() : run_to_exit(command));
  }
  const double peer = median(times);
  print_figure(std::cout, "whole job: " + name,
               fixed(peer, 2) + " ms median of " + std::to_string(runs),
               "Tarvesto takes " + ratio(tarvesto_ms, peer) + " of this" +
                   (command.empty() ? verdict(peer >= 2 * tarvesto_ms, "<= 0.5x") : ""));
}

}  // namespace

void measure_job(const Programs& programs) {
  const RecordedSession job = record_frames(job_keys);
  std::vector<double> first_frame;
  std::vector<double> escape;
  std::vector<double> whole;
  std::vector<double> nothing;
  for (int run = 0; run < runs; ++run) {
    const TarvestoRun timing = run_tarvesto(programs, job);
    first_frame.push_back(timing.first_frame_ms);
    escape.push_back(timing.escape_to_exit_ms);
    whole.push_back(timing.spawn_to_exit_ms);
    nothing.push_back(run_to_exit({"/bin/true"}));
  }
  const double true_ms = median(nothing);
  const double trip_us = key_round_trip_us();
  const auto keys = static_cast<double>(job.keys.size());
  const double limit = true_ms + keys * trip_us / 1000;
  const double tarvesto_ms = median(whole);
  const std::string of_runs = " ms median of " + std::to_string(runs);
  print_figure(std::cout, "spawn to exit of /bin/true in the terminal",
               fixed(true_ms, 2) + of_runs);
  print_figure(std::cout, "key round trip through the terminal (cat)",
               fixed(trip_us, 1) + " us median of " + std::to_string(round_trips));
  print_figure(std::cout, "whole job: Tarvesto, " + fixed(keys, 0) + " keys, spawn to exit",
               fixed(tarvesto_ms, 2) + of_runs,
               "limit " + fixed(limit, 2) + " ms (/bin/true + a round trip a key): " +
                   ratio(tarvesto_ms, limit) + verdict(tarvesto_ms <= 2 * limit, "within 2x"));
  print_figure(std::cout, "whole job: of which Esc to exit", fixed(median(escape), 2) + of_runs,
               "limit " + fixed(trip_us / 1000, 2) + " ms (a round trip)");
  print_peer("gp -q typed in the terminal", {gp, "--version-short"}, tarvesto_ms, {});
  print_peer("python3 with numpy, as a script", {python, "-c", "import numpy"}, tarvesto_ms,
             {python, "-c", std::string(python_job)});
  const double start_up = median(first_frame);
  print_figure(std::cout, "start-up: spawn to the first full frame", fixed(start_up, 2) + of_runs,
               "/bin/true " + fixed(true_ms, 2) + " ms: " + ratio(start_up, true_ms) +
                   verdict(start_up <= 2 * true_ms, "within 2x"));
}

}  // namespace tarvesto::bench
