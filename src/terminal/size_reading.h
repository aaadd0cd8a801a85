// The terminal's size as the kernel, the environment and the loaded entry
// tell it, chosen as render/terminal_size.h says.
#pragma once

#include "render/terminal_size.h"

namespace tarvesto {

/// Gathers the sources on the terminal of standard output and chooses; the
/// terminal description must be loaded.
TerminalSize read_terminal_size();

}  // namespace tarvesto
