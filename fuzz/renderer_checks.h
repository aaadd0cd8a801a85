// Checks of the renderer: an update applied in libvterm, a terminal
// emulator of its own, must leave exactly the next grid, and must not cost
// much more than the shortest update that the bench's search finds.
//
// The terminal types are the 14 that the key decoding is fuzzed with, read
// from this machine's terminfo database. libvterm speaks ECMA-48 and
// xterm; every one of the 14 entries uses only what it interprets, save
// one thing: ansi's alternate set is a font (SGR 11, drawing code page 437
// bytes), which libvterm ignores, so outside UTF-8 ansi's line cell is not
// checked. The Linux console's second character set is the line-drawing
// one from power-on, which the emulator is told first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "harness/emulator.h"
#include "render/renderer.h"
#include "terminfo/terminal_capabilities.h"

namespace tarvesto::fuzz {

/// One terminal type as the renderer sees it, and how the emulator starts.
struct RenderTarget {
  std::string name;
  TerminalCapabilities terminal;
  /// What the real terminal has set up before any program writes.
  std::string power_on;
  /// Whether the emulator shows the line cell as the terminal would.
  bool line_checked;
};

/// The names of the 14 terminal types.
const std::vector<std::string_view>& render_target_names();

/// The 14 terminal types in one locale; a type without an entry is left out.
const std::vector<RenderTarget>& render_targets(bool utf8);

/// The terminal type of that name in one locale; null where this machine
/// has no entry for it.
const RenderTarget* find_render_target(std::string_view name, bool utf8);

/// The emulator that updates are applied in.
using EmulatedTerminal = harness::Emulator;

/// What the emulator shows that the update did not promise, as a sentence;
/// empty when every cell shows next's glyph (a scroll that should not have
/// been shows there), the cursor
/// stands where the update says (claimed) and is shown as next asks.
std::string mismatch(const EmulatedTerminal& shows, const Grid& next, const Grid& claimed,
                     const RenderTarget& target);

/// The bytes of the shortest update the bench's search finds from before
/// (nothing: a blank terminal with the cursor at home) to next, on a
/// terminal of 25 rows of 80 columns.
std::size_t shortest_update_size(const Grid* before, const Grid& next,
                                 const TerminalCapabilities& terminal);

}  // namespace tarvesto::fuzz
