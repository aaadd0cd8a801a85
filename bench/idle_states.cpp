/*
 * Measures what the program uses while it waits for a key. bring_to starts one session per waiting
 * state, types its keys with a check of each frame, and records the counters once output has
 * settled. After one shared sleep, print_idle reads the counters again and prints the differences.
 * The sessions stay alive in the vector throughout.
 */
#include "idle_states.h"

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "figure_table.h"
#include "recorded_frames.h"

namespace tarvesto::bench {

namespace {

using namespace std::string_literals;

constexpr auto idle_time = std::chrono::seconds(10);
constexpr std::chrono::milliseconds settle{50};

/// f = x^2 + 1 and g = x - 1 stored first.
constexpr std::string_view two = "=1\r1,0,1\r=2\r1,-1\r";

struct WaitingState {
  std::string_view name;
  std::string keys;
};

std::vector<WaitingState> waiting_states() {
  // An owned string, so that the entries below can append their own keys to it with +.
  const std::string table(two);
  // The s suffix on the help page's keys keeps their leading NUL; as a plain literal the text
  // would end there.
  return {
      {"main screen", ""},
      {"help page (Press any key)", "\0;"s},
      {"coefficient entry", "=1\r"},
      {"slot prompt (=)", "="},
      {"first operand prompt (+)", table + "+"},
      {"first operand prompt (-)", table + "-"},
      {"first operand prompt (*)", table + "*"},
      {"first operand prompt (/)", table + "/"},
      {"second operand prompt (+)", table + "+1\r"},
      {"store prompt (sum)", table + "+1\r2\r"},
      {"store prompt (division)", table + "/1\r2\r"},
      {"refused product (Press any key)", table + "=4\r1,0,0,0,0,0\r*3\r3\r"},
      {"division by zero (Press any key)", table + "/1\r0\r"},
  };
}

struct Idler {
  std::string_view name;
  // Held by pointer, so an Idler can move into the vector while its session stays where it is.
  std::unique_ptr<harness::PtySession> session;
  harness::ProcessUsage before;
  std::size_t bytes_before = 0;
};

Idler bring_to(const Programs& programs, const WaitingState& state) {
  Idler idler{state.name, std::make_unique<harness::PtySession>(tarvesto_options(programs)), {}, 0};
  const RecordedSession keys = record_frames(state.keys);
  wait_for_frame(*idler.session, keys.frames.at(0), "the first frame");
  for (std::size_t k = 0; k < keys.keys.size(); ++k) {
    // Frame 0 stands before any key, so key k leads to frame k + 1.
    type_and_wait(*idler.session, keys.keys.at(k), keys.frames.at(k + 1));
  }
  // Late output of the last frame must be over before the baseline is taken, or it would count as
  // idle activity.
  idler.session->read_until_quiet(settle);
  idler.before = idler.session->usage();
  idler.bytes_before = idler.session->output().size();
  return idler;
}

void print_idle(Idler& idler) {
  // The counters are read before the output is drained; the byte count follows the drain, so it
  // includes what was written meanwhile.
  const harness::ProcessUsage after = idler.session->usage();
  idler.session->read_until_quiet(settle);
  const long ticks = after.cpu_ticks - idler.before.cpu_ticks;
  const long voluntary = after.voluntary_switches - idler.before.voluntary_switches;
  const long involuntary = after.involuntary_switches - idler.before.involuntary_switches;
  const std::size_t bytes = idler.session->output().size() - idler.bytes_before;
  // The bytes are printed but have no part in the verdict.
  const bool met = ticks == 0 && voluntary + involuntary == 0;
  print_figure(std::cout, "idle 10 s: " + std::string(idler.name),
               std::to_string(ticks) + " ticks, " + std::to_string(voluntary) + "+" +
                   std::to_string(involuntary) + " context switches, " + std::to_string(bytes) +
                   " bytes",
               std::string("goal 0 ticks, 0 switches") + (met ? ": met" : ": MISSED"));
}

}  // namespace

void measure_idle_states(const Programs& programs) {
  std::vector<Idler> idlers;
  for (const WaitingState& state : waiting_states()) {
    idlers.push_back(bring_to(programs, state));
  }
  std::this_thread::sleep_for(idle_time);
  for (Idler& idler : idlers) {
    print_idle(idler);
  }
}

}  // namespace tarvesto::bench
