// Whether an emulated terminal shows a frame of the in-memory model, and
// whether an update really brings one frame to the next.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "harness/emulator.h"
#include "terminfo/terminal_capabilities.h"

namespace tarvesto::bench {

/// Every cell as the model's glyph, the cursor's visibility, and its
/// position when it is visible (where a hidden cursor stands shows nowhere).
bool shows(const harness::Emulator& terminal, const Screen& frame);

/// A frame as the rows of characters a terminal showing it has, made once
/// for the many looks of a wait, so that a look costs a read of each row
/// and not of each cell (the time of a look falls between a key and its
/// frame, on the whole job's clock).
class ShownFrame {
 public:
  explicit ShownFrame(const Screen& frame);
  /// As shows().
  [[nodiscard]] bool on(const harness::Emulator& terminal) const;

 private:
  bool cursor_visible_;
  int cursor_row_;
  int cursor_column_;
  std::array<std::u32string, Screen::rows> rows_;
  mutable std::u32string read_;
};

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
