// A plain update of the terminal, until the renderer that chooses the
// cheapest bytes takes its place.
//
// Each run of changed cells is placed with the cursor address and written
// out; an unknown terminal is cleared and written whole. The cursor ends
// where the frame has it, shown or hidden. Cells show as their code page
// 437 glyphs: in UTF-8, or outside it ASCII as it is, the line cell as the
// terminal's line-drawing character and anything else as a question mark.
#pragma once

#include <string>

#include "terminal/frame.h"

namespace tarvesto {

/// What the plain update needs of the terminal's entry.
struct StandInCapabilities {
  bool utf8 = true;
  std::string clear;
  std::string cursor_address;
  std::string show_cursor;
  std::string hide_cursor;
  /// Start and end of line drawing, and the character of the line there.
  std::string line_drawing_on;
  std::string line_drawing_off;
  char line = '-';
};

/// Reads them from the loaded terminfo entry.
StandInCapabilities read_stand_in_capabilities(bool utf8);

/// The bytes that turn the terminal from what it shows (nullptr: unknown)
/// into the next frame.
std::string render_update(const Frame* shown, const Frame& next,
                          const StandInCapabilities& capabilities);

}  // namespace tarvesto
