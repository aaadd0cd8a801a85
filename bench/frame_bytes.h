// Bytes per frame for every kind of frame the program shows, beside the
// shortest update the terminal's capabilities allow.
#pragma once

#include "program_driver.h"
#include "terminfo/terminal_capabilities.h"

namespace tarvesto::bench {

struct FrameBytesOptions {
  const TerminalCapabilities& terminal;
  /// Also writes each frame's bytes and the shortest update to stderr.
  bool show_bytes = false;
};

/// Prints one row per kind of frame.
void measure_frame_bytes(const Programs& programs, const FrameBytesOptions& options);

}  // namespace tarvesto::bench
