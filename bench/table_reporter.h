// A Google Benchmark reporter that prints each benchmark as one row of the
// figure table instead of the library's own console table.
//
// A benchmark states what it measures through one counter: "ns_per_call"
// (a per-call time, counted with kIsIterationInvariantRate | kInvert) or
// "keys_per_second" (a rate); without either, the time per iteration is
// shown. The benchmark's label, if any, becomes the table's last column.
// When the runs are repeated, the median of the repetitions is shown.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace tarvesto::bench {

class TableReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& reports) override;
};

}  // namespace tarvesto::bench
