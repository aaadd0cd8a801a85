// Where a command puts text for the user to paste elsewhere.
//
// The text is only written out: nothing ever reads a clipboard back. A
// terminal that cannot take it says so by the result, and the command then
// leaves the text on the screen to be selected instead.
#pragma once

#include <string_view>

namespace tarvesto {

/// Abstract so that tests can see what was copied, and so that the console
/// needs no terminal.
class Clipboard {
 public:
  Clipboard() = default;
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  virtual ~Clipboard() = default;

  /// Sends the text on its way to the clipboard; false when there is no
  /// way to, so that nothing was sent.
  virtual bool copy(std::string_view text) = 0;
};

}  // namespace tarvesto
