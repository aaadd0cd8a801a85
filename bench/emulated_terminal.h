// A terminal emulator (libvterm) of 80x25 that reads what the program
// writes, so that the driver can tell when a frame is complete: every cell
// and the cursor as the in-memory model says they must be.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/screen.h"

struct VTerm;
struct VTermScreen;

namespace tarvesto::bench {

class EmulatedTerminal {
 public:
  EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;
  ~EmulatedTerminal();

  /// Takes bytes the program wrote.
  void feed(std::string_view bytes);
  /// Answers the emulator owes the program (replies to queries); usually none.
  [[nodiscard]] std::size_t take_answer(char* buffer, std::size_t size);
  /// True when every cell and the cursor's visibility match the model, and
  /// so does the cursor's position when it is visible.
  [[nodiscard]] bool shows(const Screen& model) const;

 private:
  VTerm* terminal_;
  VTermScreen* screen_;
  bool cursor_visible_ = true;
};

}  // namespace tarvesto::bench
