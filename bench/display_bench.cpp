// write_polynomial of a full degree-8 polynomial with mixed coefficients,
// onto the in-memory screen.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "poly/display.h"
#include "poly/table.h"

namespace tarvesto::bench {

namespace {

// The table, screen and console are built once outside the loop, so the timing covers only moving
// the cursor and writing.
void bench_write_polynomial(benchmark::State& state) {
  PolynomialTable table;
  table.slot(1).polynomial.degree = max_degree;
  table.slot(1).polynomial.coefficients = {1, -2, 3.25L, 0, -1.0L / 3, 1e20L, -7, 1.5e-16L, 42};
  table.slot(1).letter = 'f';
  Screen screen;
  ScriptedKeyboard no_keys("");
  Console console(screen, no_keys);
  for (auto _ : state) {
    // Each pass starts from the same position, so repeated calls draw over the same cells instead
    // of wandering down the screen.
    console.set_cursor(3, 1);
    write_polynomial(console, table.slot(1));
    benchmark::DoNotOptimize(screen);
  }
  // The counter of 1 is scaled by iterations over elapsed time and then inverted, which leaves the
  // time of one call.
  state.counters["ns_per_call"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(bench_write_polynomial)->Name("write_polynomial/degree_8");

}  // namespace tarvesto::bench
