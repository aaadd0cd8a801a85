// A 1,000-command session replayed on the in-memory console, as the replay
// tool runs it; the figure is keys handled per second.
#include <benchmark/benchmark.h>

#include "app/session.h"
#include "command_session.h"

namespace tarvesto::bench {

namespace {

constexpr int session_commands = 1000;

void bench_session(benchmark::State& state) {
  const std::string keys = command_session_keys(session_commands);
  for (auto _ : state) {
    benchmark::DoNotOptimize(replay_session(keys));
  }
  state.counters["keys_per_second"] = benchmark::Counter(
      static_cast<double>(keys.size()), benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel(std::to_string(keys.size()) + " keys");
}

}  // namespace

BENCHMARK(bench_session)->Name("session/1000_commands")->Unit(benchmark::kMillisecond);

}  // namespace tarvesto::bench
