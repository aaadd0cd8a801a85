// The bytes that bring the terminal to the screen, frame after frame.
//
// Each update builds the frame that the terminal's size calls for (the
// whole screen, the screen without row 2, or the size notice) and returns
// only what changed since the frame before. The whole terminal is drawn
// anew when its contents are unknown or the view changes: after a resize,
// after the program was stopped or continued, and on the way to and from
// the notice. It does no output itself.
#pragma once

#include <optional>
#include <string>

#include "console/screen.h"
#include "render/frame.h"
#include "render/renderer.h"
#include "render/terminal_size.h"
#include "terminfo/terminal_capabilities.h"
#include "terminfo/terminfo_entry.h"

namespace tarvesto {

class FrameDrawing {
 public:
  FrameDrawing(TerminalCapabilities capabilities, TerminalStrings strings)
      : capabilities_(std::move(capabilities)), strings_(std::move(strings)) {}

  /// Takes the terminal's new size; the next update draws everything.
  void resize(TerminalSize size);
  /// The terminal's contents are unknown: the next update draws everything.
  void forget() { shown_.reset(); }
  /// What the terminal can show of the code page beyond ASCII.
  [[nodiscard]] CellRepertoire repertoire() const { return capabilities_.repertoire(); }
  /// The bytes that show the screen as the terminal's size allows; empty
  /// when the terminal shows it already.
  std::string update(const Screen& screen);

 private:
  [[nodiscard]] std::string notice() const;

  TerminalCapabilities capabilities_;
  TerminalStrings strings_;
  TerminalSize size_;
  /// Its storage kept from frame to frame.
  Renderer renderer_;
  /// What the terminal shows now, its cursor where it really stands;
  /// nothing when that is unknown.
  std::optional<Frame> shown_;
};

}  // namespace tarvesto
