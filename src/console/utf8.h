// Well-formed UTF-8, as the outside world's text is judged.
//
// A character is well-formed when it is one ASCII byte, or a lead byte
// followed by the continuation bytes it announces, with no overlong form,
// no surrogate (U+D800 to U+DFFF) and nothing past U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarvesto {

/// The length of the well-formed character that starts the text, or 0 when
/// none does (also for an empty text).
[[nodiscard]] std::size_t utf8_length(std::string_view text);

/// Whether the whole text is well-formed UTF-8.
[[nodiscard]] bool is_utf8(std::string_view text);

}  // namespace tarvesto
