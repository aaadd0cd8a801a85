// The screen drawn on the real terminal through the terminal library.
//
// Each draw builds the frame that the terminal's size calls for (the whole
// screen, the screen without row 2, or the size notice) and hands the
// terminal library only the cells that changed since the frame before; the
// library works out the bytes. The whole terminal is drawn anew when its
// contents are unknown or the view changes: after a resize, after the
// program was stopped or continued, and on the way to and from the notice.
// Every cell shows as its code page 437 glyph, the line cell 196 as U+2500
// in a UTF-8 locale and as the terminal's line-drawing character otherwise.
#pragma once

#include <optional>

#include "console/screen.h"
#include "terminal/frame.h"
#include "terminal/terminal_size.h"

namespace tarvesto {

class CursesDrawing {
 public:
  explicit CursesDrawing(bool utf8) : utf8_(utf8) {}

  /// Takes the terminal's new size; the terminal library is told a size it
  /// can hold, and the next draw draws everything.
  void resize(TerminalSize size);
  /// Shows the screen as the terminal's size allows.
  void draw(const Screen& screen);

 private:
  void draw_cells(const Frame& frame, const std::vector<CellRun>& runs) const;
  void draw_notice() const;

  bool utf8_;
  TerminalSize size_;
  /// What the terminal shows now; nothing when that is unknown.
  std::optional<Frame> shown_;
};

}  // namespace tarvesto
