// Whether an emulated terminal shows a frame of the in-memory model, and
// whether an update really brings one frame to the next.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"
#include "harness/emulator.h"
#include "terminal_capabilities.h"

namespace tarvesto::bench {

/// Every cell as the model's glyph, the cursor's visibility, and its
/// position when it is visible (where a hidden cursor stands shows nowhere).
bool shows(const harness::Emulator& terminal, const Screen& frame);

/// Applied to the terminal showing before (drawn in full), the update
/// leaves it showing after.
bool update_is_right(const Screen& before, const Screen& after, std::string_view update,
                     const TerminalCapabilities& capabilities);

}  // namespace tarvesto::bench
