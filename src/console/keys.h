// The program's key vocabulary: every key that code or tests name.
//
// A key is a small value, a Key, compared by value: an ordinary key is its
// one character (Enter 13, Esc 27, Backspace 8 whatever the real keyboard
// sends), an extended key its PC scan code. Its text, the form that scripts
// and the terminal's key lists spell it in, is the character, or NUL
// followed by the scan code (F1 is "\0;", Left arrow "\0K"). Each scan code
// is written down once, here; the keys and their texts are built from it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvesto::keys {

/// PC scan codes of the extended keys.
namespace scan {
inline constexpr unsigned char f1 = 59;  // F2 to F10 follow: 60 to 68
inline constexpr unsigned char f11 = 133;
inline constexpr unsigned char f12 = 134;
inline constexpr unsigned char home = 71;
inline constexpr unsigned char up = 72;
inline constexpr unsigned char page_up = 73;
inline constexpr unsigned char left = 75;
inline constexpr unsigned char right = 77;
inline constexpr unsigned char end = 79;
inline constexpr unsigned char down = 80;
inline constexpr unsigned char page_down = 81;
inline constexpr unsigned char insert = 82;
inline constexpr unsigned char del = 83;
inline constexpr unsigned char back_tab = 15;
/// Ctrl-@, which terminals send as the byte 0.
inline constexpr unsigned char ctrl_at = 3;
/// Any key that has no PC scan code of its own.
inline constexpr unsigned char other = 0;
}  // namespace scan

inline constexpr char enter = 13;
inline constexpr char escape = 27;
inline constexpr char backspace = 8;

}  // namespace tarvesto::keys

namespace tarvesto {

/// One key press.
class Key {
 public:
  /// The ordinary key of a character.
  static constexpr Key of(char character) {
    return Key(false, static_cast<unsigned char>(character));
  }
  /// The extended key of a PC scan code.
  static constexpr Key with_scan_code(unsigned char scan_code) { return Key(true, scan_code); }
  /// The key that a key text spells; a text of neither form is the key of
  /// its first character (NUL for the empty text).
  static Key from_text(std::string_view text) {
    if (text.size() == 2 && text[0] == '\0') {
      return with_scan_code(static_cast<unsigned char>(text[1]));
    }
    return of(text.empty() ? '\0' : text[0]);
  }

  /// True for an extended key.
  [[nodiscard]] constexpr bool is_extended() const { return extended_; }
  /// An ordinary key's character; NUL for an extended key.
  [[nodiscard]] constexpr char character() const {
    return extended_ ? '\0' : static_cast<char>(code_);
  }
  /// The key's text: its character, or NUL and the scan code.
  [[nodiscard]] std::string text() const {
    return extended_ ? std::string{'\0', static_cast<char>(code_)} : std::string(1, character());
  }

  friend constexpr bool operator==(const Key&, const Key&) = default;

 private:
  constexpr Key(bool extended, unsigned char code) : extended_(extended), code_(code) {}

  /// True for an extended key.
  bool extended_;
  /// The character, or the scan code.
  unsigned char code_;
};

}  // namespace tarvesto

namespace tarvesto::keys {

/// The keys that the program names.
inline constexpr Key enter_key = Key::of(enter);
inline constexpr Key escape_key = Key::of(escape);
inline constexpr Key backspace_key = Key::of(backspace);
inline constexpr Key f1_key = Key::with_scan_code(scan::f1);
inline constexpr Key left_arrow_key = Key::with_scan_code(scan::left);

/// The two characters of an extended key, as constant data.
template <unsigned char ScanCode>
inline constexpr std::array<char, 2> extended_text = {'\0', static_cast<char>(ScanCode)};

inline constexpr std::string_view f1{extended_text<scan::f1>.data(), 2};
inline constexpr std::string_view left_arrow{extended_text<scan::left>.data(), 2};

/// The key text of an extended key: NUL, then the scan code.
inline std::string extended(unsigned char scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}

/// The key text of function key 1 to 12.
inline std::string function_key(int number) {
  return extended(number <= 10 ? static_cast<unsigned char>(scan::f1 + number - 1)
                               : static_cast<unsigned char>(scan::f11 + number - 11));
}

}  // namespace tarvesto::keys
