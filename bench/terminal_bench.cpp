// tarvesto-bench-terminal: the real program in a pseudo-terminal. Prints
// rows of the figure table: the whole job against the programs a user might
// take instead and against what spawning and key round trips cost, start-up
// against spawning /bin/true, bytes per frame of every kind against the
// shortest update, processor time per key, a session typed as a user types
// it, the program idle in every state that waits for a key, and its peak
// resident size.
//
// Usage: tarvesto-bench-terminal PATH-TO-TARVESTO [--show-bytes | --timing-only]
// (--show-bytes: every frame's bytes and the shortest update, on stderr;
// --timing-only: the whole job, start-up and the typed session alone, for a
// second build of the same program)
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "frame_bytes.h"
#include "idle_states.h"
#include "job_timing.h"
#include "program_driver.h"
#include "terminfo/terminal_capabilities.h"
#include "typed_session.h"

int main(int argc, char** argv) {
  const bool show_bytes = argc == 3 && std::string_view(argv[2]) == "--show-bytes";
  const bool timing_only = argc == 3 && std::string_view(argv[2]) == "--timing-only";
  if (argc != 2 && !show_bytes && !timing_only) {
    std::cerr << "usage: tarvesto-bench-terminal PATH-TO-TARVESTO [--show-bytes | --timing-only]\n";
    return 2;
  }
  try {
    const tarvesto::bench::Programs programs{argv[1]};
    const std::optional<tarvesto::TerminalCapabilities> entry =
        tarvesto::TerminalCapabilities::read("xterm-256color", true);
    if (!entry) {
      throw std::runtime_error("no terminfo entry for xterm-256color");
    }
    const tarvesto::TerminalCapabilities& terminal = *entry;
    tarvesto::bench::measure_job(programs);
    if (!timing_only) {
      tarvesto::bench::measure_frame_bytes(programs, {terminal, show_bytes, false});
      tarvesto::bench::measure_frame_bytes(programs, {terminal, show_bytes, true});
    }
    tarvesto::bench::measure_typed_session(programs, terminal);
    if (!timing_only) {
      tarvesto::bench::measure_idle_states(programs);
    }
  } catch (const std::exception& error) {
    std::cerr << "tarvesto-bench-terminal: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
