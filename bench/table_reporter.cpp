/*
 * Receives Google Benchmark's callbacks and writes figure-table rows: the header goes out with the
 * context, then each batch of runs is reduced to the rows that get shown. A row's value comes from
 * the run's own counter when it has one and from its measured time otherwise.
 */
#include "table_reporter.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "figure_table.h"

namespace tarvesto::bench {

namespace {

constexpr double nanoseconds_per_second = 1e9;

std::string measured_value(const benchmark::BenchmarkReporter::Run& run) {
  // The counter holds seconds, so 2.5e-8 prints as "25.0 ns per call". It takes precedence when
  // both counters are set.
  if (const auto per_call = run.counters.find("ns_per_call"); per_call != run.counters.end()) {
    return fixed(per_call->second.value * nanoseconds_per_second, 1) + " ns per call";
  }
  if (const auto rate = run.counters.find("keys_per_second"); rate != run.counters.end()) {
    return fixed(rate->second.value, 0) + " keys/s";
  }
  return fixed(run.GetAdjustedRealTime(), 1) + " " + benchmark::GetTimeUnitString(run.time_unit) +
         " per run";
}

}  // namespace

bool TableReporter::ReportContext(const Context& /*context*/) {
  print_table_header(GetOutputStream());
  return true;
}

void TableReporter::ReportRuns(const std::vector<Run>& reports) {
  // One aggregate in the batch means repetitions: single iterations are then dropped and, failures
  // aside, the median alone gets a row. Other aggregates, such as the mean, match no branch.
  const bool repeated = std::any_of(reports.begin(), reports.end(), [](const Run& run) {
    return run.run_type == Run::RT_Aggregate;
  });
  for (const Run& run : reports) {
    const std::string name = run.run_name.str();
    if (run.error_occurred) {
      print_figure(GetOutputStream(), name, "failed: " + run.error_message);
    } else if (!repeated && run.run_type == Run::RT_Iteration) {
      print_figure(GetOutputStream(), name, measured_value(run), run.report_label);
    } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
      const std::string note = "median of " + std::to_string(run.repetitions) + " runs";
      print_figure(GetOutputStream(), name, measured_value(run),
                   run.report_label.empty() ? note : run.report_label + ", " + note);
    }
  }
}

}  // namespace tarvesto::bench
