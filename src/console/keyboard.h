// Where key presses come from.
//
// A key is a text: one character for an ordinary key, or NUL followed by the
// scan code for an extended key (F1 is "\0;", Left arrow "\0K"). Enter is 13,
// Esc 27 and Backspace 8 whatever the real keyboard sends. Reading blocks;
// when no key will ever come again the keyboard throws InputClosed, which the
// program's entry catches to end cleanly.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvesto {

/// No key can arrive any more: end of the script, or the terminal hung up.
class InputClosed : public std::runtime_error {
 public:
  InputClosed() : std::runtime_error("no more keys") {}
};

/// Abstract so that tests and the replay tool can script the keys.
class Keyboard {
 public:
  Keyboard() = default;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  virtual ~Keyboard() = default;

  /// Blocks until a key is pressed and returns it whole; throws InputClosed.
  virtual std::string read_key() = 0;
};

/// Keys taken from a byte string: each byte is one key, except a byte 0,
/// which together with the byte after it forms one extended key. A lone 0 at
/// the very end is no key.
class ScriptedKeyboard final : public Keyboard {
 public:
  explicit ScriptedKeyboard(std::string_view script) : script_(script) {}

  std::string read_key() override;

 private:
  std::string script_;
  std::size_t next_ = 0;
};

}  // namespace tarvesto
