// The program's key vocabulary: every key that code or tests name.
//
// A key is a text. An ordinary key is its one character (Enter 13, Esc 27,
// Backspace 8 whatever the real keyboard sends); an extended key is NUL
// followed by its PC scan code (F1 is "\0;", Left arrow "\0K"). Each scan
// code is written down once, here; the key texts are built from it.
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
