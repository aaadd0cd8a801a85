#include "console/utf8.h"

namespace tarvesto {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xc0U) == 0x80U; }

/// The length that a lead byte announces, with the range its second byte
/// must lie in; 0 for a byte that leads nothing.
struct Lead {
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xbf;
};

Lead lead_of(unsigned char byte) {
  if (byte >= 0xc2 && byte <= 0xdf) {
    return {.length = 2};
  }
  Lead lead;
  if (byte >= 0xe0 && byte <= 0xef) {
    lead.length = 3;
    // No overlong forms after E0, no surrogates after ED.
    lead.low = byte == 0xe0 ? 0xa0 : 0x80;
    lead.high = byte == 0xed ? 0x9f : 0xbf;
  } else if (byte >= 0xf0 && byte <= 0xf4) {
    lead.length = 4;
    // No overlong forms after F0, nothing past U+10FFFF after F4.
    lead.low = byte == 0xf0 ? 0x90 : 0x80;
    lead.high = byte == 0xf4 ? 0x8f : 0xbf;
  }
  return lead;
}

}  // namespace

std::size_t utf8_length(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  const auto first = static_cast<unsigned char>(text[0]);
  if (first < 0x80) {
    return 1;
  }
  const Lead lead = lead_of(first);
  if (lead.length == 0 || text.size() < lead.length) {
    return 0;
  }
  const auto second = static_cast<unsigned char>(text[1]);
  if (second < lead.low || second > lead.high) {
    return 0;
  }
  for (std::size_t i = 2; i < lead.length; ++i) {
    if (!is_continuation(static_cast<unsigned char>(text[i]))) {
      return 0;
    }
  }
  return lead.length;
}

bool is_utf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = utf8_length(text);
    if (length == 0) {
      return false;
    }
    text.remove_prefix(length);
  }
  return true;
}

}  // namespace tarvesto
