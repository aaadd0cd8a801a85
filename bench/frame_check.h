// Whether an emulated terminal shows a frame of the in-memory model, and
// whether an update really brings one frame to the next.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"
#include "harness/emulator.h"
#include "terminfo/terminal_capabilities.h"

namespace tarvesto::bench {

/// Every cell as the model's glyph, the cursor's visibility, and its
/// position when it is visible (where a hidden cursor stands shows nowhere).
bool shows(const harness::Emulator& terminal, const Screen& frame);

/// What the terminal really shows: each cell as the code page 437 byte of
/// its glyph (a glyph of no cell as "?"), the cursor where it stands, even
/// hidden. The shortest update of a frame starts from this, not from the
/// model's frame before.
Screen terminal_state(const harness::Emulator& terminal);

/// Applied to the terminal showing before (drawn in full), the update
/// leaves it showing after.
bool update_is_right(const Screen& before, const Screen& after, std::string_view update,
                     const TerminalCapabilities& capabilities);

}  // namespace tarvesto::bench
