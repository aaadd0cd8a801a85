// One input of a text format's fuzzer, as the fuzzer and the tests that
// replay its seeds both read it: the first byte picks the check. Even, the
// rest is a file's text; odd, the rest is bytes that make the values
// straight, to check the writer on values no text spells.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvesto::fuzz {

/// The faults that the check the first byte picks finds in the rest;
/// none for an empty input.
template <typename TextCheck, typename BytesCheck>
std::vector<std::string> find_text_input_faults(std::span<const std::uint8_t> input,
                                                TextCheck text_check, BytesCheck bytes_check) {
  if (input.empty()) {
    return {};
  }
  const std::span<const std::uint8_t> rest = input.subspan(1);
  if ((input[0] & 1U) == 0) {
    return text_check(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
  }
  return bytes_check(rest);
}

}  // namespace tarvesto::fuzz
