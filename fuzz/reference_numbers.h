// The calculator's number rules written a second time, for the fuzzer to
// judge the program by.
//
// Nothing here calls the program's number code: digits come from
// std::to_chars, values from std::from_chars (strtold only below the
// smallest normal number, where from_chars gives up), and every rule on top
// of them is written out again from the rules themselves. A shown number has
// at most 15 significant digits: 18 correctly rounded digits first, then the
// 16th alone decides whether the 15th goes up. A text is read from its start:
// at most 18 significant digits count, the others only move the point, and a
// decimal exponent (of 0.d1d2...) from 4933 up gives 2^127, from -4933 down 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvesto::fuzz::reference {

/// A positive number as the digits it is shown with: 0.d1d2...dn x 10^point,
/// d1 not zero, no trailing zeros, at most 15 digits.
struct ShownDigits {
  std::string digits;
  int point = 0;
};

/// The shown digits of a finite magnitude above 0.
ShownDigits shown_digits(long double magnitude);

/// The number's text: a blank or "-", then a whole number, a fixed-point
/// number without a "0" before the point, or an exponent form.
std::string number_text(long double value);

/// The value of the number's 15 shown digits, correctly rounded; nothing
/// when that rounds past the largest extended real.
std::optional<long double> fifteen_digit_value(long double value);

/// The value of the number at the start of a typed text; 0 without one.
long double read_number(std::string_view text);

/// The slot that a number selects: rounded, a half to the even neighbour.
int rounded_slot(long double value);

}  // namespace tarvesto::fuzz::reference
