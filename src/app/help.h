// The help page behind F1.
#pragma once

#include <string>

#include "console/console.h"

namespace tarvesto {

/// Shows the page and waits for one key, which it returns (one character)
/// so that the command loop can take it as the next command key.
Key show_help(Console& console);

}  // namespace tarvesto
