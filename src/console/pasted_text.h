// How the lines read a paste, and how they say that they typed none of it.
//
// Blanks, tabs and line breaks are the paste's separators: a line never
// types them. A paste never joins two numbers into one: where separators
// (or the paste's start, right after a number already typed) stand between
// a character that can end a number and one that can begin one, the
// coefficient entry types a comma and a prompt's answer, which takes one
// number, refuses the paste. A refused paste types nothing; its reason is
// a text under 78 characters that starts with "Paste not typed: ".
//
// A character is named in a reason as the screen can show it: a character
// of code page 437 as itself in quotes ('x'), a control character as Esc or
// as Ctrl- and its letter (Ctrl-A, Ctrl-? for 127), and a character that has
// no cell (the keyboard hands it over as NUL, as it does a U+2212 minus) as
// "a character the screen cannot show".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/keyboard.h"

namespace tarvesto {

/// What a refused paste's reason starts with.
inline constexpr std::string_view paste_refused = "Paste not typed: ";

/// Whether a pasted character only separates (blank, tab, line break).
[[nodiscard]] bool is_paste_separator(char c);
/// Whether a number can end with the character: a digit or a point.
[[nodiscard]] bool can_end_number(char c);
/// Whether a number can begin with the character: a digit, a sign or a
/// point.
[[nodiscard]] bool can_begin_number(char c);
/// Whether a key types the character into a line: no control character and
/// no character without a cell.
[[nodiscard]] bool is_typeable(char c);
/// The character as a reason names it.
[[nodiscard]] std::string character_name(char c);

/// Why a paste that is not all here (cut) types nothing: it was too long,
/// or its end never came; the whole reason.
[[nodiscard]] std::string cut_paste_refusal(const Paste& paste);

/// What a paste types into a prompt's answer, or why it types nothing.
struct PastedAnswer {
  /// The characters to append to the answer; empty when refused.
  std::string typed;
  /// The whole reason of a refusal; empty when the paste is typed.
  std::string refusal;
};

/// Reads a paste into an answer that already holds typed and has room for
/// room more characters.
[[nodiscard]] PastedAnswer paste_into_answer(const Paste& paste, std::string_view typed,
                                             std::size_t room);

}  // namespace tarvesto
