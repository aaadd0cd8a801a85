/*
 * Times one short polynomial job, typed key by key into Tarvesto in a pseudo-terminal, and sets it
 * beside the same job in gp and numpy and beside what bare spawns, key round trips and exits cost
 * there. The programs take turns in rounds that collect raw samples; two more cat runs then give
 * the cost of a byte, and medians of these become the floors for limits and verdicts. Rows are
 * printed after all measuring, so a run that throws leaves none. A gp or numpy that fails its
 * trial is left out, and its list stays empty.
 */
#include "job_timing.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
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
// floors_of() spends a quarter of these, 100 trips, on each of its two block sizes.
constexpr int round_trips = 400;
/// Round trips through cat in each round: about a job's keys.
constexpr int trips_a_round = 24;
/// f = x^2 + 1 and g = x - 1, f / g, the result discarded, Esc.
constexpr std::string_view job_keys = "=1\r1,0,1\r=2\r1,-1\r/1\r2\r\r\x1b";
/// The same job in PARI/GP, a line at a time.
const std::vector<std::string>& gp_lines() {
  // No line holds a space: the row text drops trailing blanks (the prompt "? " reads as "?"), so a
  // prefix ending in a space would never match what run_gp() waits for.
  static const std::vector<std::string> lines = {"a=x^2+1", "b=x-1", "divrem(a,b)", "\\q"};
  return lines;
}
constexpr std::string_view python_job =
    "import numpy; q, r = numpy.polydiv([1, 0, 1], [1, -1]); print(q, r)";
constexpr const char* python = "/usr/bin/python3";
constexpr const char* gp = "/usr/bin/gp";

bool installed(const std::string& path) {
  // This tells that the path exists, not that the program works; run_rounds() adds a trial run for
  // that.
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
  // An empty status, from a program that did not end, counts as a failure.
  return status && harness::exited_with(*status, 0);
}

// The caller's wait is over before this runs, so the error carries the screen as it stood when the
// wait gave up.
void require(bool met, const std::string& what, const harness::PtySession& session) {
  if (!met) {
    throw std::runtime_error(what + ":\n" + session.screen_text());
  }
}

// Checks that the program ended, not how: an exit status other than 0 passes.
void require_exit(harness::PtySession& session, const std::string& what) {
  if (!session.wait_for_exit()) {
    throw std::runtime_error(what + " did not end:\n" + session.screen_text());
  }
}

// run_tarvesto() fills these fields by position, so their order must match its return statement.
struct TarvestoRun {
  double first_frame_ms;
  double escape_to_exit_ms;
  double spawn_to_exit_ms;
  std::size_t bytes;
  /// Processor time per key typed, from the first frame to the last
  /// before Esc.
  double cpu_us_per_key;
  /// Page faults up to the first frame.
  long first_frame_faults;
};

double cpu_us_between(const harness::ProcessUsage& before, const harness::ProcessUsage& after) {
  return std::chrono::duration<double, std::micro>(after.cpu_time - before.cpu_time).count();
}

TarvestoRun run_tarvesto(const Programs& programs, const RecordedSession& job) {
  // Read before the session exists, so that the cost of spawning falls inside both times counted
  // from here.
  const auto spawn = Clock::now();
  harness::PtySession session(tarvesto_options(programs));
  wait_for_frame(session, job.frames.at(0), "the first frame");
  const auto first_frame = Clock::now();
  // Read after the clock, so that this reading does not lengthen the first frame's time. It also
  // leaves the processor time of start-up out of the figure per key.
  const harness::ProcessUsage before = session.usage();
  const long faults = before.minor_faults;
  // frames runs one ahead of keys: frames[0] stands before any key, frames[k + 1] after key k. The
  // loop stops short of the last key, Esc, which is timed by the program's exit instead of by a
  // frame.
  for (std::size_t k = 0; k + 1 < job.keys.size(); ++k) {
    type_and_wait(session, job.keys.at(k), job.frames.at(k + 1));
  }
  // Taken before Esc is sent, so the work of ending is not charged to the typed keys, and before
  // the next clock reading, so it does not lengthen the time from Esc to exit.
  const double typed_us = cpu_us_between(before, session.usage());
  const auto escape = Clock::now();
  session.send(job.keys.back());
  require_exit(session, "tarvesto");
  return {milliseconds_between(spawn, first_frame),
          milliseconds_between(escape, session.exit_time()),
          milliseconds_between(spawn, session.exit_time()),
          session.output().size(),
          typed_us / static_cast<double>(job.keys.size() - 1),
          faults};
}

/// gp's prompt, "? ", alone on the cursor's row with the cursor after it.
bool at_gp_prompt(const harness::PtySession& session, int below_row) {
  // The prompt must stand below the line just entered; 0 accepts any row, as rows count from 1.
  // Column 3 is the cell after "? ", whose space the row text leaves out.
  return session.cursor_row() > below_row && session.row(session.cursor_row()) == "?" &&
         session.cursor_column() == 3;
}

struct GpRun {
  double spawn_to_exit_ms;
  /// From the first prompt to the echo of the last key before the Enter
  /// that ends it.
  double cpu_us_per_key;
};

/// Types each line a key at a time, waiting for each key's echo and, after
/// Enter, for the next prompt (or, after the last line, for the end).
GpRun run_gp() {
  const auto spawn = Clock::now();
  harness::PtySession session(running({gp, "-q"}));
  require(session.wait_until([&] { return at_gp_prompt(session, 0); }), "gp showed no prompt",
          session);
  // Start-up ends at the first prompt, so gp's processor time is counted over typing and
  // computing, as Tarvesto's is.
  const harness::ProcessUsage before = session.usage();
  double typed_us = 0;
  int keys = 0;
  for (const std::string& line : gp_lines()) {
    for (std::size_t typed = 1; typed <= line.size(); ++typed) {
      session.send(line.substr(typed - 1, 1));
      ++keys;
      const std::string shown = "? " + line.substr(0, typed);
      // Waiting for each echo makes gp take the keys one by one; sent together, they could be
      // handled in one go and look cheaper per key.
      require(session.wait_until([&] { return session.row(session.cursor_row()) == shown; }),
              "gp did not echo " + shown, session);
    }
    // Noted before Enter moves the cursor, since the next prompt has to appear below this row.
    const int row = session.cursor_row();
    // The last line is recognised by its address, which works because gp_lines() returns the same
    // static list at each call.
    if (&line == &gp_lines().back()) {
      typed_us = cpu_us_between(before, session.usage());
    }
    session.send("\r");
    if (&line != &gp_lines().back()) {
      ++keys;
      require(session.wait_until([&] { return at_gp_prompt(session, row); }),
              "gp showed no prompt after " + line, session);
    }
  }
  require_exit(session, "gp");
  // The four lines have 7, 5, 11 and 2 characters, and three Enters are counted, so keys is 28.
  // The last Enter is missing from both the time and the count.
  return {milliseconds_between(spawn, session.exit_time()), typed_us / keys};
}

double run_to_exit(const std::vector<std::string>& command) {
  const auto spawn = Clock::now();
  harness::PtySession session(running(command));
  require_exit(session, command.front());
  return milliseconds_between(spawn, session.exit_time());
}

// Raw mode hands each byte on without waiting for Enter, and -echo keeps the terminal from
// returning a copy of its own, which would pass for cat's answer. R is printed after stty has
// succeeded, so a caller that waits for it does not send bytes in the old mode. With exec, no
// shell stays between the session and cat.
harness::SessionOptions raw_cat() {
  return running({"/bin/sh", "-c", "stty raw -echo && printf R && exec cat"});
}

struct CatRound {
  /// The median of the round's trips.
  double trip_us;
  /// cat's processor time a trip.
  double cpu_us;
};

/// Bytes to a program that writes back what it reads, and back: the
/// median time in microseconds and the processor time a trip.
CatRound round_trips_through_cat(std::size_t bytes, int trips) {
  harness::PtySession session(raw_cat());
  session.wait_for_text("R");
  // R comes before the exec, so this pause gives the shell time to become cat before the first
  // usage is read.
  session.read_until_quiet(std::chrono::milliseconds(5));
  const std::string block(bytes, 'k');
  const harness::ProcessUsage before = session.usage();
  std::vector<double> times;
  for (int trip = 0; trip < trips; ++trip) {
    const std::size_t seen = session.output().size();
    const auto start = Clock::now();
    session.send(block);
    // Counts from the output already seen, because a large block may come back in several pieces.
    session.wait_until([&] { return session.output().size() >= seen + bytes; });
    times.push_back(milliseconds_between(start, Clock::now()) * 1000);
  }
  return {median(times), cpu_us_between(before, session.usage()) / trips};
}

/// From one key to the end of a program that ends on it and does nothing
/// else: the least that ending on a key costs.
double bare_end_ms() {
  // head ends after one byte, and raw mode brings it the key without an Enter. Its output goes to
  // /dev/null, so nothing is written back to the terminal.
  harness::PtySession session(
      running({"/bin/sh", "-c", "stty raw -echo && printf R && exec head -c 1 >/dev/null"}));
  session.wait_for_text("R");
  session.read_until_quiet(std::chrono::milliseconds(5));
  const auto sent = Clock::now();
  session.send("q");
  require_exit(session, "head");
  return milliseconds_between(sent, session.exit_time());
}

// Rounds to two digits: 3 and 2 give "1.50x". b must not be 0.
std::string ratio(double a, double b) { return fixed(a / b, 2) + "x"; }

std::string verdict(bool met, const std::string& goal) {
  return "; goal " + goal + (met ? ": met" : ": MISSED");
}

/// Every run of each program, taken round by round, in an order that
/// turns by one each round, so that a change in the machine's load falls
/// on all of them alike.
struct Rounds {
  std::vector<TarvestoRun> tarvesto;
  // This list and python stay empty when their program is not there or fails its trial run; the
  // printing functions test for that before taking a median.
  std::vector<GpRun> gp;
  std::vector<double> python;
  std::vector<double> nothing;
  std::vector<CatRound> cat;
  std::vector<double> bare_end;
};

Rounds run_rounds(const Programs& programs, const RecordedSession& job) {
  const bool have_gp = installed(gp) && succeeds({gp, "--version-short"});
  const bool have_python = installed(python) && succeeds({python, "-c", "import numpy"});
  Rounds rounds;
  // The turns hold references to this function's locals and parameters, so they must not outlive
  // the call.
  std::vector<std::function<void()>> turns = {
      [&] { rounds.tarvesto.push_back(run_tarvesto(programs, job)); },
      [&] { rounds.nothing.push_back(run_to_exit({"/bin/true"})); },
      [&] { rounds.cat.push_back(round_trips_through_cat(1, trips_a_round)); },
      [&] { rounds.bare_end.push_back(bare_end_ms()); },
  };
  if (have_gp) {
    turns.emplace_back([&] { rounds.gp.push_back(run_gp()); });
  }
  if (have_python) {
    turns.emplace_back([&] {
      rounds.python.push_back(run_to_exit({python, "-c", std::string(python_job)}));
    });
  }
  for (int run = 0; run < runs; ++run) {
    for (std::size_t turn = 0; turn < turns.size(); ++turn) {
      // With six turns, round 0 runs 0 to 5 and round 1 runs 1 to 5 and then 0. Over 40 rounds
      // each turn therefore goes first six or seven times.
      turns[(turn + static_cast<std::size_t>(run)) % turns.size()]();
    }
  }
  return rounds;
}

template <typename Run, typename Field>
std::vector<double> each(const std::vector<Run>& made, Field field) {
  std::vector<double> values;
  values.reserve(made.size());
  for (const Run& run : made) {
    // The cast lets one helper serve the double, size_t and long fields alike.
    values.push_back(static_cast<double>(run.*field));
  }
  return values;
}

/// What the terminal and the system cost at the least, from the rounds.
struct Floors {
  double true_ms;
  double trip_us;
  // What one more byte adds to a trip, there and back.
  double byte_us;
  double end_ms;
};

Floors floors_of(const Rounds& rounds) {
  const double trip_us = median(each(rounds.cat, &CatRound::trip_us));
  // Bytes at the terminal's speed: after the rounds, a block and a single
  // byte one after the other, so that both see the same load.
  const double block_us = round_trips_through_cat(1000, round_trips / 4).trip_us;
  const double byte_us = round_trips_through_cat(1, round_trips / 4).trip_us;
  // The block has 999 bytes more than the single byte, so the subtraction cancels the fixed cost
  // of a trip: 120 us against 20.1 us gives 99.9 / 999 = 0.1 us a byte. Noise can make the block
  // come out faster; the cost is then 0 and not negative, which would lower the job's limit.
  return {median(rounds.nothing), trip_us, std::max(0.0, (block_us - byte_us) / 999),
          median(rounds.bare_end)};
}

// Begins with a space because it is appended straight after a unit.
std::string of_rounds(std::size_t count) { return " median (min-max) of " + std::to_string(count); }

void print_floors(const Rounds& rounds, const Floors& floors) {
  print_figure(std::cout, "spawn to exit of /bin/true in the terminal",
               median_and_range(rounds.nothing, 2) + " ms" + of_rounds(rounds.nothing.size()),
               "the floor of any spawn");
  print_figure(std::cout, "key round trip through the terminal (cat)",
               median_and_range(each(rounds.cat, &CatRound::trip_us), 1) + " us" +
                   of_rounds(rounds.cat.size()),
               "each round the median of " + std::to_string(trips_a_round) + " trips");
  print_figure(std::cout, "end of a bare process on a key (head -c 1)",
               median_and_range(rounds.bare_end, 2) + " ms" + of_rounds(rounds.bare_end.size()));
  print_figure(std::cout, "bytes through the terminal (1000 to cat and back)",
               fixed(floors.byte_us * 1000, 1) + " ns a byte",
               "over a round trip of one byte, after the rounds");
}

void print_tarvesto(const Rounds& rounds, const Floors& floors, double keys) {
  const std::vector<double> whole = each(rounds.tarvesto, &TarvestoRun::spawn_to_exit_ms);
  const std::vector<double> escape = each(rounds.tarvesto, &TarvestoRun::escape_to_exit_ms);
  const double bytes = median(each(rounds.tarvesto, &TarvestoRun::bytes));
  const double whole_ms = median(whole);
  const double escape_ms = median(escape);
  // Spawning, a round trip a key and one for the status exchange, and the
  // bytes the program writes at the pseudo-terminal's speed.
  const double limit =
      floors.true_ms + (keys + 1) * floors.trip_us / 1000 + bytes * floors.byte_us / 1000;
  // An example of the limit: 1 ms for /bin/true, 24 keys at 20 us a trip and 2000 bytes at 0.05 us
  // make 1 + 0.5 + 0.1 = 1.6 ms, so a median of up to 3.2 ms meets the goal.
  print_figure(std::cout, "whole job: Tarvesto, " + fixed(keys, 0) + " keys, spawn to exit",
               median_and_range(whole, 2) + " ms" + of_rounds(whole.size()),
               "limit " + fixed(limit, 2) + " ms (/bin/true, " + fixed(keys + 1, 0) +
                   " round trips, " + fixed(bytes, 0) + " bytes): " + ratio(whole_ms, limit) +
                   verdict(whole_ms <= 2 * limit, "within 2x"));
  const double trip_ms = floors.trip_us / 1000;
  // The verdict weighs the median against one trip plus 0.5 ms. The end of a bare process is
  // printed for comparison and does not enter it.
  print_figure(std::cout, "whole job: of which Esc to exit",
               median_and_range(escape, 2) + " ms" + of_rounds(escape.size()),
               "a status round trip " + fixed(trip_ms, 2) + " and the end of a bare process " +
                   fixed(floors.end_ms, 2) + ": " + fixed(trip_ms + floors.end_ms, 2) + " ms" +
                   verdict(escape_ms <= trip_ms + 0.5, "within 0.5 ms of a round trip"));
}

void print_peers(const Rounds& rounds, const Floors& floors) {
  const double tarvesto_ms = median(each(rounds.tarvesto, &TarvestoRun::spawn_to_exit_ms));
  // An empty list also covers a gp that is there but failed its trial run.
  if (rounds.gp.empty()) {
    print_figure(std::cout, "whole job: gp -q typed in the terminal", "skipped: not installed");
  } else {
    const std::vector<double> gp_ms = each(rounds.gp, &GpRun::spawn_to_exit_ms);
    print_figure(std::cout, "whole job: gp -q typed in the terminal",
                 median_and_range(gp_ms, 2) + " ms" + of_rounds(gp_ms.size()),
                 "Tarvesto takes " + ratio(tarvesto_ms, median(gp_ms)) + " of this" +
                     verdict(tarvesto_ms <= 0.5 * median(gp_ms), "<= 0.5x"));
  }
  if (rounds.python.empty()) {
    print_figure(std::cout, "whole job: python3 with numpy, as a script", "skipped: not installed");
  } else {
    // This row gives a ratio without a verdict, as numpy has no goal set against it.
    print_figure(std::cout, "whole job: python3 with numpy, as a script",
                 median_and_range(rounds.python, 2) + " ms" + of_rounds(rounds.python.size()),
                 "Tarvesto takes " + ratio(tarvesto_ms, median(rounds.python)) + " of this");
  }
  const std::vector<double> first = each(rounds.tarvesto, &TarvestoRun::first_frame_ms);
  const std::vector<double> faults = each(rounds.tarvesto, &TarvestoRun::first_frame_faults);
  print_figure(std::cout, "start-up: minor page faults up to the first full frame",
               median_and_range(faults, 0) + of_rounds(faults.size()),
               "fewer is less start-up work; no goal of its own");
  // The bare spawn of /bin/true is the yardstick: at 1 ms for it, a first frame within 2 ms meets
  // the goal.
  print_figure(std::cout, "start-up: spawn to the first full frame",
               median_and_range(first, 2) + " ms" + of_rounds(first.size()),
               "/bin/true " + fixed(floors.true_ms, 2) +
                   " ms: " + ratio(median(first), floors.true_ms) +
                   verdict(median(first) <= 2 * floors.true_ms, "within 2x"));
}

void print_processor_time(const Rounds& rounds, double keys) {
  const std::vector<double> tarvesto = each(rounds.tarvesto, &TarvestoRun::cpu_us_per_key);
  const std::vector<double> cat = each(rounds.cat, &CatRound::cpu_us);
  const double per_key = median(tarvesto);
  const double cat_us = median(cat);
  std::string compared =
      "cat " + median_and_range(cat, 1) + " us a round trip: " + ratio(per_key, cat_us);
  // Both bounds must hold. With cat at 10 us a trip, 25 us a key still passes here, but a gp
  // median of 20 us would then turn the result to missed.
  bool met = per_key <= 2.5 * cat_us;
  if (!rounds.gp.empty()) {
    const std::vector<double> gp_us = each(rounds.gp, &GpRun::cpu_us_per_key);
    compared += "; gp -q typed " + median_and_range(gp_us, 1) +
                " us a key: " + ratio(per_key, median(gp_us));
    met = met && per_key <= median(gp_us);
  } else {
    compared += "; gp not installed";
    // Half of the goal cannot be judged without gp, so the goal is not reported as met.
    met = false;
  }
  // keys includes Esc, whose cost is not in the samples, hence the one less.
  print_figure(std::cout,
               "processor time per typed key, the job's " + fixed(keys - 1, 0) + " keys before Esc",
               median_and_range(tarvesto, 1) + " us" + of_rounds(tarvesto.size()),
               compared + verdict(met, "<= gp and <= 2.5x cat"));
}

}  // namespace

void measure_job(const Programs& programs) {
  const RecordedSession job = record_frames(job_keys);
  // The rounds come first because floors_of() takes three of its four figures from their samples.
  const Rounds rounds = run_rounds(programs, job);
  const Floors floors = floors_of(rounds);
  // Counts Esc too. job_keys has 24 characters, so with one key for each the limit allows for 25
  // round trips.
  const auto keys = static_cast<double>(job.keys.size());
  print_floors(rounds, floors);
  print_tarvesto(rounds, floors, keys);
  print_peers(rounds, floors);
  print_processor_time(rounds, keys);
}

}  // namespace tarvesto::bench
