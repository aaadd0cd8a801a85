// The arithmetic behind "+", "-", "*" and "/" at full size: two degree-8
// operands for the sum and the difference, 4 by 4 for the product (the
// largest that is computed), and a degree-8 dividend over a degree-4
// divisor for the long division, which also writes and reads back the
// quotient's coefficient list.
#include <benchmark/benchmark.h>

#include "ops/add_subtract.h"
#include "ops/divide.h"
#include "ops/multiply.h"
#include "poly/polynomial.h"

namespace tarvesto::bench {

namespace {

Polynomial polynomial(int degree, Real first, Real step) {
  Polynomial slot;
  slot.degree = degree;
  for (int power = degree; power >= 0; --power) {
    slot.at_power(power) = first + step * static_cast<Real>(degree - power);
  }
  return slot;
}

Polynomial degree_8_first() { return polynomial(8, 1.5L, -0.75L); }
Polynomial degree_8_second() { return polynomial(8, -2, 1.0L / 3); }
Polynomial degree_4_first() { return polynomial(4, 3, -1.25L); }
Polynomial degree_4_second() { return polynomial(4, 0.5L, 2); }

void count_one_call(benchmark::State& state) {
  state.counters["ns_per_call"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void bench_sum(benchmark::State& state) {
  const Polynomial first = degree_8_first();
  const Polynomial second = degree_8_second();
  for (auto _ : state) {
    benchmark::DoNotOptimize(sum_of(first, second));
  }
  count_one_call(state);
}

void bench_difference(benchmark::State& state) {
  const Polynomial first = degree_8_first();
  const Polynomial second = degree_8_second();
  for (auto _ : state) {
    benchmark::DoNotOptimize(difference_of(first, second));
  }
  count_one_call(state);
}

void bench_product(benchmark::State& state) {
  const Polynomial first = degree_4_first();
  const Polynomial second = degree_4_second();
  for (auto _ : state) {
    benchmark::DoNotOptimize(product_of(first, second));
  }
  count_one_call(state);
}

void bench_division(benchmark::State& state) {
  const Polynomial dividend = degree_8_first();
  const Polynomial divisor = degree_4_second();
  for (auto _ : state) {
    benchmark::DoNotOptimize(divide(dividend, divisor));
  }
  count_one_call(state);
}

}  // namespace

BENCHMARK(bench_sum)->Name("sum/degree_8_and_8");
BENCHMARK(bench_difference)->Name("difference/degree_8_and_8");
BENCHMARK(bench_product)->Name("product/degree_4_by_4");
BENCHMARK(bench_division)->Name("division/degree_8_by_4");

}  // namespace tarvesto::bench
