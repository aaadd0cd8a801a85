#include "terminfo/clipboard_sequence.h"

#include <array>
#include <cstdint>

#include "terminfo/terminfo_entry.h"

// Last: it defines macros named after capabilities (lines, columns, ...).
#include <term.h>

namespace tarvesto {

namespace {

/// What Ms says on the entries that have it.
constexpr std::string_view osc_52 = "\x1b]52;%p1%s;%p2%s\a";

/// Types whose terminals take OSC 52 although their entries lack Ms (kitty's
/// own entry, as Debian's kitty-terminfo ships it); a type names one of them
/// when it is the name or starts with it and "-".
constexpr std::array<std::string_view, 1> known_to_take = {"xterm-kitty"};

bool is_known_to_take(std::string_view terminal_type) {
  for (const std::string_view known : known_to_take) {
    if (terminal_type == known ||
        (terminal_type.starts_with(known) && terminal_type.substr(known.size()).starts_with('-'))) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string clipboard_format(std::string_view terminal_type) {
  std::string format = terminfo_string("Ms");
  if (format.empty() && is_known_to_take(terminal_type)) {
    format = osc_52;
  }
  return format;
}

std::string clipboard_sequence(const std::string& format, std::string_view text) {
  const std::string encoded = base64_encoded(text);
  // tiparm reads the format to tell string parameters from numbers.
  const char* bytes = tiparm(format.c_str(), "c", encoded.c_str());
  return bytes != nullptr ? std::string(bytes) : std::string();
}

std::string base64_encoded(std::string_view bytes) {
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const auto byte = k < count ? static_cast<unsigned char>(bytes[at + k]) : 0U;
      group = (group << 8U) | byte;
    }
    for (std::size_t k = 0; k < 4; ++k) {
      const std::uint32_t sextet = (group >> (18U - 6U * k)) & 0x3FU;
      encoded += k <= count ? alphabet[sextet] : '=';
    }
  }
  return encoded;
}

}  // namespace tarvesto
