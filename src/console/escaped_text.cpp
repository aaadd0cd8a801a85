/*
 * Rewrites text so that control characters and bytes that do not form UTF-8 show as backslash
 * escapes. One loop eats the text from the front, one character or stray byte per step, and
 * appends its visible form.
 */
#include "console/escaped_text.h"

#include "console/utf8.h"

namespace tarvesto {

namespace {

constexpr unsigned char escape = 0x1b;
constexpr unsigned char delete_character = 0x7f;

void append_hex_escape(std::string& shown, unsigned char byte) {
  constexpr std::string_view digits = "0123456789abcdef";
  shown += "\\x";
  // High half first: 0x0a picks digits 0 and a, giving \x0a.
  shown += digits[byte >> 4U];
  shown += digits[byte & 0x0fU];
}

/// A C1 control in UTF-8: U+0080 to U+009F.
bool is_c1_control(std::string_view character) {
  return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xc2 &&
         static_cast<unsigned char>(character[1]) <= 0x9f;
}

void append_ascii(std::string& shown, unsigned char byte) {
  // Tested before the range below 0x20, which would otherwise show 0x1b as \x1b.
  if (byte == escape) {
    shown += "\\e";
  } else if (byte == '\\') {
    // Doubled, so that a backslash and an e in the text stay distinct from the \e of an escape
    // character.
    shown += "\\\\";
  } else if (byte < 0x20 || byte == delete_character) {
    append_hex_escape(shown, byte);
  } else {
    shown += static_cast<char>(byte);
  }
}

/// Shows the character or byte that starts the text; returns its length.
std::size_t append_shown(std::string& shown, std::string_view text) {
  // The text must not be empty. Unsigned, because a negative char would pass the ASCII test.
  const auto byte = static_cast<unsigned char>(text[0]);
  if (byte < 0x80) {
    append_ascii(shown, byte);
    return 1;
  }
  const std::size_t length = utf8_length(text);
  if (length == 0) {
    // Only this byte is consumed, so decoding resumes at the very next one.
    append_hex_escape(shown, byte);
    return 1;
  }
  const std::string_view character = text.substr(0, length);
  if (is_c1_control(character)) {
    for (const char part : character) {
      append_hex_escape(shown, static_cast<unsigned char>(part));
    }
  } else {
    shown += character;
  }
  return length;
}

}  // namespace

std::string escape_control_characters(std::string_view text) {
  std::string shown;
  // A lower bound: no step appends fewer bytes than it consumes.
  shown.reserve(text.size());
  while (!text.empty()) {
    text.remove_prefix(append_shown(shown, text));
  }
  return shown;
}

}  // namespace tarvesto
