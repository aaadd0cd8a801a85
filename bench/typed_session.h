// The 1,000-command session typed as a user types: one key, then a wait
// until the frame it brings stands, then the next key. Gives the speed of
// a session, the bytes and the program's processor time and wake-ups per
// key, and the peak resident size after it.
#pragma once

#include "program_driver.h"
#include "terminfo/terminal_capabilities.h"

namespace tarvesto::bench {

/// The bytes are set beside the shortest updates of the same frames.
void measure_typed_session(const Programs& programs, const TerminalCapabilities& terminal);

}  // namespace tarvesto::bench
