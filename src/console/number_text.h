// The calculator's decimal text form of numbers, and its reading of them.
//
// number_to_text gives at most 15 significant digits: a sign position (a
// blank or "-"), then a whole number, a fixed-point number with no "0" before
// the point, or an exponent form such as " 1.5E-16". text_to_number reads a
// number from the start of a text and ignores the rest; a text without one
// reads as 0. Neither ever fails.
#pragma once

#include <string>
#include <string_view>

namespace tarvesto {

/// The standard text form of a value, for example " 12.5", "-.25", " 1E+15".
std::string number_to_text(long double value);

/// The value that number_to_text shows for a value: its 15 significant
/// digits as the nearest extended real, over the whole range (no range rule
/// of text_to_number applies). Digits that round past the largest extended
/// real give an infinity of the value's sign; a value that is not finite
/// stays as it is.
long double round_to_shown_digits(long double value);

/// The value of the number at the start of a text (leading blanks, tabs and
/// line feeds skipped); 0 when the text does not start with one.
long double text_to_number(std::string_view text);

/// The text without its leading blanks: a number text with its sign
/// position dropped when that is a blank (" 3.5" gives "3.5", "-2" stays).
std::string without_leading_blanks(std::string_view text);

}  // namespace tarvesto
