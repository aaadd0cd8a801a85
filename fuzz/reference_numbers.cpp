/*
 * Converts long doubles to decimal text and typed text to long doubles. Both output paths round
 * through shown_digits, which gives significant digits and the count of digits before the decimal
 * point, zero or negative for small fractions. Digits become a value again in scaled_value, used
 * for rounding to fifteen digits and for reading. Reading passes one Cursor through the helpers,
 * each of which takes what it recognises and leaves the rest.
 */
#include "reference_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace tarvesto::fuzz::reference {

namespace {

constexpr int most_shown = 15;
constexpr std::uint64_t fifteen_nines_plus_one = 1'000'000'000'000'000;
constexpr std::size_t most_read = 18;
constexpr int exponent_cap = 9999;
constexpr int limit_point = 4933;

/// The first 18 significant digits, correctly rounded, as a whole number
/// with the decimal exponent of its first digit.
struct EighteenDigits {
  std::string digits;
  int first_exponent = 0;
};

// Needs a finite magnitude that is not negative: the fixed offsets below count on one digit, a
// point and 17 more digits.
EighteenDigits eighteen_digits(long double magnitude) {
  std::array<char, 64> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                     std::chars_format::scientific, 17);
  // "d.ddddddddddddddddde+XXXX"
  EighteenDigits result;
  result.digits = std::string(1, text[0]) + std::string(text.data() + 2, 17);
  const char* exponent = text.data() + 2 + 17 + 1;
  // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
  if (*exponent == '+') {
    ++exponent;
  }
  std::from_chars(exponent, written.ptr, result.first_exponent);
  return result;
}

/// Correctly rounded value of whole digits times 10^scale; nothing past the
/// largest finite value.
std::optional<long double> scaled_value(const std::string& digits, std::int64_t scale) {
  const std::string text = digits + "e" + std::to_string(scale);
  long double value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec == std::errc()) {
    return value;
  }
  // from_chars refuses both ends of the range; the low end still has values.
  if (scale + static_cast<std::int64_t>(digits.size()) > 0) {
    return std::nullopt;
  }
  return std::strtold(text.c_str(), nullptr);
}

// For the digits "125", point 5 gives "12500", point 1 gives "1.25" and point -2 gives ".00125".
std::string fixed_or_whole(const ShownDigits& shown) {
  const int count = static_cast<int>(shown.digits.size());
  const int point = shown.point;
  if (point >= count) {
    return shown.digits + std::string(static_cast<std::size_t>(point - count), '0');
  }
  if (point > 0) {
    return shown.digits.substr(0, static_cast<std::size_t>(point)) + "." +
           shown.digits.substr(static_cast<std::size_t>(point));
  }
  return "." + std::string(static_cast<std::size_t>(-point), '0') + shown.digits;
}

std::string exponent_form(const ShownDigits& shown) {
  std::string text = shown.digits.substr(0, 1);
  if (shown.digits.size() > 1) {
    text += "." + shown.digits.substr(1);
  }
  // One digit stands before the point here, so the exponent is one less: "125" with point 21 is
  // "1.25E+20".
  const int exponent = shown.point - 1;
  return text + (exponent < 0 ? "E-" : "E+") + std::to_string(std::abs(exponent));
}

/// Where a typed text stands while it is read.
struct Cursor {
  std::string_view text;
  std::size_t at = 0;
  // The end of the text reads as NUL, so a NUL inside the text also stops the reading.
  [[nodiscard]] char next() const { return at < text.size() ? text[at] : '\0'; }
  bool take(std::string_view any_of) {
    if (next() == '\0' || any_of.find(next()) == std::string_view::npos) {
      return false;
    }
    ++at;
    return true;
  }
  [[nodiscard]] bool at_digit() const { return next() >= '0' && next() <= '9'; }
};

int digit_in_base(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  // Larger than any base used, so the digit loop ends here as it does at a digit too big for its
  // base.
  return 99;
}

/// After "&": a base letter, digits of that base, a 16-bit word read signed.
long double based_number(Cursor& in) {
  int base = 8;
  if (in.take("Hh")) {
    base = 16;
  } else if (in.take("Bb")) {
    base = 2;
  } else {
    // The letter is optional for octal: "&17" and "&O17" both give 15.
    in.take("OoQq");
  }
  long word = 0;
  bool any = false;
  while (digit_in_base(in.next()) < base) {
    word = word * base + digit_in_base(in.next());
    ++in.at;
    any = true;
    // Tested after each digit, so the word cannot overflow however many follow; "&H10000" gives 0.
    if (word > 0xFFFF) {
      return 0;
    }
  }
  if (!any) {
    return 0;
  }
  // The upper half of the range is negative: "&HFFFF" is -1 and "&H8000" is -32768.
  return static_cast<long double>(word >= 0x8000 ? word - 0x10000 : word);
}

/// The mantissa's digits as typed, and how many stood before the point.
struct Mantissa {
  std::string digits;
  int before_point = 0;
};

Mantissa read_mantissa(Cursor& in) {
  Mantissa mantissa;
  bool point_seen = false;
  for (;;) {
    // A second point ends the mantissa: "1.2.3" gives the digits "12" with one before the point.
    if (!point_seen && in.take(".")) {
      point_seen = true;
    } else if (in.at_digit()) {
      mantissa.digits += in.next();
      ++in.at;
      mantissa.before_point += point_seen ? 0 : 1;
    } else {
      return mantissa;
    }
  }
}

int read_exponent(Cursor& in) {
  if (!in.take("EeDd")) {
    return 0;
  }
  const bool negative = in.next() == '-';
  in.take("+-");
  int exponent = 0;
  while (in.at_digit()) {
    // Capping at each digit keeps the int from overflowing on a long exponent. A letter with no
    // digits after it gives 0.
    exponent = std::min(exponent * 10 + (in.next() - '0'), exponent_cap);
    ++in.at;
  }
  return negative ? -exponent : exponent;
}

long double decimal_number(Cursor& in) {
  const bool negative = in.next() == '-';
  in.take("+-");
  const Mantissa mantissa = read_mantissa(in);
  const auto first = mantissa.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    return 0;  // no digit at all, or only zeros
  }
  // Digits after the 18th are dropped, not rounded, but those before the point still count in its
  // position.
  const std::string kept = mantissa.digits.substr(first, most_read);
  // Leading zeros are taken off the count: "0012.5E3" has 4 digits before the point, less 2 zeros,
  // plus 3, so point is 5, and "125" scaled by 10^2 gives 12500.
  const std::int64_t point =
      mantissa.before_point - static_cast<std::int64_t>(first) + read_exponent(in);
  long double magnitude = 0;
  // From 1E+4932 up the magnitude becomes 2^127; at a point of -4933 or lower it stays 0.
  if (point >= limit_point) {
    magnitude = std::ldexp(1.0L, 127);
  } else if (point > -limit_point) {
    // Below 1E+4932 the value is always finite.
    magnitude =
        scaled_value(kept, point - static_cast<std::int64_t>(kept.size())).value_or(HUGE_VALL);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace

ShownDigits shown_digits(long double magnitude) {
  const EighteenDigits eighteen = eighteen_digits(magnitude);
  std::uint64_t fifteen = std::stoull(eighteen.digits.substr(0, most_shown));
  int point = eighteen.first_exponent + 1;
  // Rounds half up on the 16th digit alone. The magnitude must not be zero, or no digits would be
  // left after the trim below.
  if (eighteen.digits[most_shown] >= '5') {
    ++fifteen;
  }
  // A carry through all nines makes a 16th digit: 9.999999999999996 becomes the digit "1" with
  // point 2, which is 10.
  if (fifteen == fifteen_nines_plus_one) {
    fifteen /= 10;
    ++point;
  }
  std::string digits = std::to_string(fifteen);
  digits.erase(digits.find_last_not_of('0') + 1);
  return {digits, point};
}

std::string number_text(long double value) {
  if (value == 0) {
    return " 0";
  }
  if (!std::isfinite(value)) {
    return "(not finite)";
  }
  const ShownDigits shown = shown_digits(std::fabs(value));
  const int count = static_cast<int>(shown.digits.size());
  // Whole numbers may have up to 15 digits, and fractions up to 15 places after the point. So 1/3
  // is ".333333333333333", while 1/30 would need 16 places and becomes "3.33333333333333E-2".
  const bool fits = (shown.point >= count && shown.point <= most_shown) ||
                    (shown.point < count && count - shown.point <= most_shown);
  return (value < 0 ? "-" : " ") + (fits ? fixed_or_whole(shown) : exponent_form(shown));
}

// The value that its fifteen shown digits stand for, or nothing when that rounding passes the
// largest finite value.
std::optional<long double> fifteen_digit_value(long double value) {
  if (value == 0) {
    return 0.0L;
  }
  const ShownDigits shown = shown_digits(std::fabs(value));
  const auto magnitude =
      scaled_value(shown.digits, shown.point - static_cast<std::int64_t>(shown.digits.size()));
  if (!magnitude) {
    return std::nullopt;
  }
  return value < 0 ? -*magnitude : *magnitude;
}

// Text after the number is ignored, and text with no number gives 0. A sign is read only by the
// decimal path, so "-&H10" gives 0.
long double read_number(std::string_view text) {
  Cursor in{text};
  while (in.take(" \t\n")) {
  }
  if (in.take("&")) {
    return based_number(in);
  }
  return decimal_number(in);
}

int rounded_slot(long double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace tarvesto::fuzz::reference
