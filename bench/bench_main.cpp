// tarvesto-bench: the in-process benchmarks, printed as rows of the figure
// table. Google Benchmark's own flags work (--benchmark_filter=...).
#include <benchmark/benchmark.h>

#include "table_reporter.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  tarvesto::bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
