// What the kernel reports about a running process: its processor time, how
// often it was woken or preempted, and its peak memory.
//
// Everything here is read from /proc/<pid>, so it works while the process
// runs and fails once it has been reaped. Processor time comes twice: in
// clock ticks (stat, what a coarse monitor sees) and in nanoseconds
// (schedstat, precise enough for the cost of one key).
#pragma once

#include <sys/types.h>

#include <chrono>

namespace tarvesto::harness {

struct ProcessUsage {
  /// User plus system time, in clock ticks (sysconf(_SC_CLK_TCK) a second).
  long cpu_ticks = 0;
  /// Time spent running on a processor.
  std::chrono::nanoseconds cpu_time{};
  /// Times it gave the processor up to wait (each one a wake-up later).
  long voluntary_switches = 0;
  /// Times the scheduler took the processor away.
  long involuntary_switches = 0;
  /// Peak resident set size (VmHWM), in KiB.
  long peak_resident_kib = 0;
  /// write(2) and its kin called so far (syscw of io): how many pieces the
  /// program's output went out in, whatever the reader made of them.
  long write_calls = 0;
  /// read(2) and its kin called so far (syscr of io).
  long read_calls = 0;
  /// Page faults served without reading a file (minflt, field 10 of stat).
  long minor_faults = 0;

  [[nodiscard]] long context_switches() const { return voluntary_switches + involuntary_switches; }
};

/// Reads the process's figures; throws std::runtime_error when it has none.
ProcessUsage read_process_usage(pid_t pid);

}  // namespace tarvesto::harness
