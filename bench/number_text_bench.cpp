// number_to_text and text_to_number, each over a table of typical values
// and one of extreme ones; the figure is the mean time of one call.
#include <benchmark/benchmark.h>

#include <array>
#include <limits>
#include <string_view>

#include "console/number_text.h"
#include "console/real.h"

namespace tarvesto::bench {

namespace {

using limits = std::numeric_limits<Real>;

/// Numbers as a session shows them: coefficients, quotients, degrees.
const std::array<Real, 12> typical_numbers = {0,    1,   -1,       2.5L,      -0.25L,      12.5L,
                                              3.5L, 100, 1.0L / 3, -2.0L / 3, 123456.789L, 8};

/// The ends of the extended real and the values that take other forms.
const std::array<Real, 10> extreme_numbers = {limits::max(),
                                              -limits::max(),
                                              limits::min(),
                                              limits::denorm_min(),
                                              limits::infinity(),
                                              limits::quiet_NaN(),
                                              1e15L,
                                              999999999999999.5L,
                                              1.5e-16L,
                                              -0.0L};

/// Answers and coefficients as typed, and texts that only start with one.
constexpr std::array<std::string_view, 12> typical_texts = {
    "1", "-2", "3.5", "0.5", "-.25", "12", "100", "2.500", "10", "0", "", "7 words"};

/// Long digit strings, the exponent limits, and texts without a number.
constexpr std::array<std::string_view, 8> extreme_texts = {
    "123456789012345678901234567890123456789012345678901234567890",
    "1.18973149535723176502E+4932",
    "3.6E-4951",
    "1E+5000",
    "-.000000000000000000000000000000000000000000000000000000000001",
    "   \t 42 and more",
    "abc",
    "--5"};

template <typename Values>
void bench_number_to_text(benchmark::State& state, const Values& values) {
  for (auto _ : state) {
    for (const Real value : values) {
      benchmark::DoNotOptimize(number_to_text(value));
    }
  }
  state.counters["ns_per_call"] = benchmark::Counter(
      static_cast<double>(values.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Texts>
void bench_text_to_number(benchmark::State& state, const Texts& texts) {
  for (auto _ : state) {
    for (const std::string_view text : texts) {
      benchmark::DoNotOptimize(text_to_number(text));
    }
  }
  state.counters["ns_per_call"] = benchmark::Counter(
      static_cast<double>(texts.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(bench_number_to_text, typical, typical_numbers)->Name("number_to_text/typical");
BENCHMARK_CAPTURE(bench_number_to_text, extreme, extreme_numbers)->Name("number_to_text/extreme");
BENCHMARK_CAPTURE(bench_text_to_number, typical, typical_texts)->Name("text_to_number/typical");
BENCHMARK_CAPTURE(bench_text_to_number, extreme, extreme_texts)->Name("text_to_number/extreme");

}  // namespace tarvesto::bench
