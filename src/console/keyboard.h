// Where key presses come from, and where the screen is shown: a real
// terminal shows the Screen each time the program is about to wait for a
// key, so one interface names both; a scripted one has nothing to show.
//
// A key is a Key (console/keys.h): an ordinary key's character or an
// extended key's scan code. Enter is 13, Esc 27 and Backspace 8 whatever the
// real keyboard sends. A paste is no key:
// it arrives whole, as one Paste, and only read_input gives it; read_key
// passes over it. Reading blocks; when no key will ever come again the
// keyboard throws InputClosed, which the program's entry catches to end
// cleanly.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "console/cell_repertoire.h"
#include "console/keys.h"

namespace tarvesto {

/// No key can arrive any more: end of the script, or the terminal hung up.
class InputClosed : public std::runtime_error {
 public:
  InputClosed() : std::runtime_error("no more keys") {}
};

/// Text that the terminal marked as pasted. Each character is the byte that
/// typing it would give as a key (a code page byte; NUL for a character that
/// the code page lacks); line breaks, tabs and controls are kept as sent.
struct Paste {
  std::string text;
  /// True when not all of the paste is here: it was longer than is kept of
  /// it, or its end never came. No line takes it.
  bool cut = false;
  /// True when its end never came (cut is then true as well): the keyboard
  /// gave up waiting for it, and the bytes after it are keys again.
  bool unended = false;

  friend bool operator==(const Paste&, const Paste&) = default;
};

/// One thing read from the keyboard: a key, or a paste.
using KeyboardInput = std::variant<Key, Paste>;

/// Shows the screen and reads the keys; abstract so that tests and the
/// replay tool can script the keys.
class KeyboardAndScreen {
 public:
  KeyboardAndScreen() = default;
  KeyboardAndScreen(const KeyboardAndScreen&) = delete;
  KeyboardAndScreen& operator=(const KeyboardAndScreen&) = delete;
  virtual ~KeyboardAndScreen() = default;

  /// Shows the screen where there is one to show it on, then blocks until a
  /// key is pressed and returns it whole; throws InputClosed.
  virtual Key read_key() = 0;
  /// Like read_key, but a paste comes as one unit. A keyboard that knows no
  /// pastes gives keys only.
  virtual KeyboardInput read_input() { return read_key(); }
  /// Shows the screen now where there is one to show it on, without
  /// waiting for a key: before work that may take a while.
  virtual void show() {}

  /// What the screen it shows on can draw; everything where it shows none.
  [[nodiscard]] virtual CellRepertoire repertoire() const { return {}; }
};

/// The two bytes that open a paste in a script, and the two that close it.
inline constexpr std::string_view script_paste_start{"\0\xC8", 2};
inline constexpr std::string_view script_paste_end{"\0\xC9", 2};

/// Keys taken from a byte string of key texts: each byte is one key, except a byte 0,
/// which together with the byte after it forms one extended key. A lone 0 at
/// the very end is no key. script_paste_start opens a paste: the bytes up to
/// script_paste_end (or the end of the script) are its text.
class ScriptedKeyboard final : public KeyboardAndScreen {
 public:
  /// A repertoire stands in for the terminal that a test has in mind.
  explicit ScriptedKeyboard(std::string_view script, CellRepertoire repertoire = {})
      : script_(script), repertoire_(repertoire) {}

  Key read_key() override;
  KeyboardInput read_input() override;
  [[nodiscard]] CellRepertoire repertoire() const override { return repertoire_; }

 private:
  Paste take_paste();

  std::string script_;
  CellRepertoire repertoire_;
  std::size_t next_ = 0;
};

}  // namespace tarvesto
