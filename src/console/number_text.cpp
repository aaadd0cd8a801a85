#include "console/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/real.h"

namespace tarvesto {

namespace {

/// Digits shown at most.
constexpr int shown_digits = 15;
/// Digits of the first rounding stage, and digits of a text that are read.
constexpr int kept_digits = 18;
/// Exponent digits stop adding once the exponent reaches this.
constexpr int max_exponent = 9999;
/// From this decimal exponent (of 0.d1d2...) up, a text reads as the limit.
constexpr int overflow_exponent = 4933;

/// Whole numbers below this have at most fifteen digits: their text is
/// their digits, and rounding to fifteen digits keeps them as they are.
constexpr Real shown_whole_limit = 1e15L;

/// The magnitude as a whole number when it is one below 10^15, the
/// commonest coefficient by far, whose text needs no general conversion
/// (nor its first use of the C library's, a good part of a first screen).
std::optional<std::uint64_t> small_whole_number(Real magnitude) {
  if (magnitude >= 1 && magnitude < shown_whole_limit && magnitude == std::floor(magnitude)) {
    return static_cast<std::uint64_t>(magnitude);
  }
  return std::nullopt;
}

/// The powers of ten up to the last one that an extended real holds exactly
/// (5^27 still fits its 64 bits).
constexpr int exact_tens = 27;

constexpr std::array<Real, exact_tens + 1> powers_of_ten = [] {
  std::array<Real, exact_tens + 1> powers{};
  Real power = 1;
  for (Real& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

/// Digits past this many could make a whole number beyond 64 bits.
constexpr std::int64_t whole_digits = 19;

/// The value of the digits times ten to the scale where it comes out
/// correctly rounded without strtold: the digits (at most eighteen) are a
/// whole number that an extended real holds exactly, and so is a power of
/// ten up to 10^27, so a whole number is exact and one division by such a
/// power rounds once, correctly. Typed answers and coefficients are such
/// numbers nearly always.
std::optional<Real> exact_decimal_value(const std::string& digits, std::int64_t scale) {
  const auto count = static_cast<std::int64_t>(digits.size());
  if (scale < -exact_tens || (scale >= 0 && count + scale > whole_digits)) {
    return std::nullopt;
  }
  std::uint64_t whole = 0;
  for (const char digit : digits) {
    whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  for (std::int64_t step = 0; step < scale; ++step) {
    whole *= 10;
  }
  const auto value = static_cast<Real>(whole);
  return scale >= 0 ? value : value / powers_of_ten.at(static_cast<std::size_t>(-scale));
}

/// Significant digits d1..dn (no trailing zeros) of a magnitude
/// 0.d1d2...dn x 10^point.
struct Digits {
  std::string digits;
  int point = 0;
};

// snprintf rounds correctly to 18 digits, ties to even; the point character
// is skipped whatever the locale makes it.
Digits eighteen_digits(Real magnitude) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*Le", kept_digits - 1, magnitude);
  Digits result;
  const char* cursor = buffer.data();
  for (; *cursor != '\0' && *cursor != 'e' && *cursor != 'E'; ++cursor) {
    if (*cursor >= '0' && *cursor <= '9') {
      result.digits += *cursor;
    }
  }
  if (*cursor != '\0') {
    result.point = static_cast<int>(std::strtol(cursor + 1, nullptr, 10)) + 1;
  }
  return result;
}

// The second stage looks only at the 16th digit; a carry out of the first
// digit gives a new leading 1 one place further left.
Digits fifteen_digits(Digits eighteen) {
  Digits result{eighteen.digits.substr(0, shown_digits), eighteen.point};
  if (eighteen.digits[shown_digits] < '5') {
    return result;
  }
  for (int index = shown_digits - 1; index >= 0; --index) {
    if (result.digits[index] != '9') {
      ++result.digits[index];
      return result;
    }
    result.digits[index] = '0';
  }
  result.digits.insert(0, 1, '1');
  result.digits.pop_back();
  ++result.point;
  return result;
}

void drop_trailing_zeros(std::string& digits) {
  const auto last = digits.find_last_not_of('0');
  digits.erase(last == std::string::npos ? 1 : last + 1);
}

std::string whole_form(const Digits& number) {
  return number.digits + std::string(number.point - number.digits.size(), '0');
}

std::string fixed_form(const Digits& number) {
  if (number.point > 0) {
    std::string text = number.digits;
    text.insert(static_cast<std::size_t>(number.point), 1, '.');
    return text;
  }
  return "." + std::string(static_cast<std::size_t>(-number.point), '0') + number.digits;
}

std::string exponent_form(const Digits& number) {
  std::string text(1, number.digits[0]);
  if (number.digits.size() > 1) {
    text += '.';
    text += number.digits.substr(1);
  }
  const int exponent = number.point - 1;
  text += exponent >= 0 ? "E+" : "E-";
  text += std::to_string(exponent >= 0 ? exponent : -exponent);
  return text;
}

std::string unsigned_text(const Digits& number) {
  const int count = static_cast<int>(number.digits.size());
  if (number.point >= count && number.point <= shown_digits) {
    return whole_form(number);
  }
  if (number.point < count && count - number.point <= shown_digits) {
    return fixed_form(number);
  }
  return exponent_form(number);
}

std::string non_finite_text(Real value) {
  if (std::isnan(value)) {
    return " NAN";
  }
  return value < 0 ? "-INF" : " INF";
}

}  // namespace

std::string number_to_text(Real value) {
  if (value == 0) {
    return " 0";
  }
  if (!std::isfinite(value)) {
    return non_finite_text(value);
  }
  if (const std::optional<std::uint64_t> whole = small_whole_number(std::fabs(value))) {
    return (value < 0 ? "-" : " ") + std::to_string(*whole);
  }
  Digits number = fifteen_digits(eighteen_digits(std::fabs(value)));
  drop_trailing_zeros(number.digits);
  return (value < 0 ? "-" : " ") + unsigned_text(number);
}

Real round_to_shown_digits(Real value) {
  if (value == 0 || !std::isfinite(value) || small_whole_number(std::fabs(value))) {
    return value;
  }
  const Digits number = fifteen_digits(eighteen_digits(std::fabs(value)));
  const auto scale = number.point - static_cast<int>(number.digits.size());
  if (const std::optional<Real> exact = exact_decimal_value(number.digits, scale)) {
    return value < 0 ? -*exact : *exact;
  }
  // strtold rounds correctly into the subnormal range and gives HUGE_VALL
  // past the largest finite value.
  const std::string text = number.digits + 'e' + std::to_string(scale);
  const Real magnitude = std::strtold(text.c_str(), nullptr);
  return value < 0 ? -magnitude : magnitude;
}

namespace {

/// Reads a text from its start, one character at a time; past the end it
/// sees NUL, which fits no pattern.
class TextReader {
 public:
  explicit TextReader(std::string_view text) : text_(text) {}

  [[nodiscard]] char peek() const { return next_ < text_.size() ? text_[next_] : '\0'; }
  void skip() { ++next_; }
  /// Consumes the next character when it is one of the given ones.
  bool take_one_of(std::string_view choices) {
    const char next = peek();
    if (next == '\0' || choices.find(next) == std::string_view::npos) {
      return false;
    }
    skip();
    return true;
  }
  [[nodiscard]] bool at_digit() const { return peek() >= '0' && peek() <= '9'; }
  int take_digit() {
    const int digit = peek() - '0';
    skip();
    return digit;
  }

 private:
  std::string_view text_;
  std::size_t next_ = 0;
};

/// The value of one digit in bases up to 16, or 16 when it is none.
int digit_value(char character) {
  if (character >= '0' && character <= '9') {
    return character - '0';
  }
  if (character >= 'A' && character <= 'F') {
    return character - 'A' + 10;
  }
  if (character >= 'a' && character <= 'f') {
    return character - 'a' + 10;
  }
  return 16;
}

int base_after_ampersand(TextReader& reader) {
  if (reader.take_one_of("Hh")) {
    return 16;
  }
  if (reader.take_one_of("OoQq")) {
    return 8;
  }
  if (reader.take_one_of("Bb")) {
    return 2;
  }
  return 8;
}

// The digits make an unsigned 16-bit word that is then read as signed.
Real based_number(TextReader& reader) {
  const int base = base_after_ampersand(reader);
  constexpr std::int32_t word_limit = 65535;
  std::int32_t value = 0;
  bool any_digit = false;
  for (int digit = digit_value(reader.peek()); digit < base; digit = digit_value(reader.peek())) {
    reader.skip();
    any_digit = true;
    value = value * base + digit;
    if (value > word_limit) {
      return 0;
    }
  }
  if (!any_digit) {
    return 0;
  }
  return static_cast<Real>(value > 32767 ? value - 65536 : value);
}

/// The parts of a decimal number text.
struct DecimalText {
  bool negative = false;
  bool any_digit = false;
  /// The first significant digits, at most eighteen.
  std::string digits;
  /// Decimal exponent of 0.d1d2... given by the mantissa alone.
  std::int64_t point = 0;
  int exponent = 0;
};

// Further digits beyond the kept ones still move the point.
void read_mantissa(TextReader& reader, DecimalText& number) {
  bool seen_point = false;
  bool seen_significant = false;
  while (true) {
    if (!seen_point && reader.take_one_of(".")) {
      seen_point = true;
      continue;
    }
    if (!reader.at_digit()) {
      return;
    }
    const int digit = reader.take_digit();
    number.any_digit = true;
    seen_significant = seen_significant || digit != 0;
    if (seen_significant && number.digits.size() < kept_digits) {
      number.digits += static_cast<char>('0' + digit);
    }
    if (seen_significant && !seen_point) {
      ++number.point;
    } else if (!seen_significant && seen_point) {
      --number.point;
    }
  }
}

void read_exponent(TextReader& reader, DecimalText& number) {
  if (!reader.take_one_of("EeDd")) {
    return;
  }
  const bool negative = reader.peek() == '-';
  reader.take_one_of("+-");
  int exponent = 0;
  while (reader.at_digit()) {
    exponent = std::min(exponent * 10 + reader.take_digit(), max_exponent);
  }
  number.exponent = negative ? -exponent : exponent;
}

// strtold scales the eighteen digits correctly rounded; the range checks
// before it keep the text well inside what it can represent.
Real decimal_value(const DecimalText& number) {
  const std::int64_t point = number.point + number.exponent;
  if (point >= overflow_exponent) {
    return std::ldexp(Real{1}, 127);
  }
  if (point <= -overflow_exponent) {
    return 0;
  }
  const auto scale = point - static_cast<std::int64_t>(number.digits.size());
  if (const std::optional<Real> exact = exact_decimal_value(number.digits, scale)) {
    return *exact;
  }
  const std::string text = number.digits + 'e' + std::to_string(scale);
  return std::strtold(text.c_str(), nullptr);
}

Real decimal_number(TextReader& reader) {
  DecimalText number;
  number.negative = reader.peek() == '-';
  reader.take_one_of("+-");
  read_mantissa(reader, number);
  if (!number.any_digit || number.digits.empty()) {
    return 0;
  }
  read_exponent(reader, number);
  const Real magnitude = decimal_value(number);
  return number.negative ? -magnitude : magnitude;
}

}  // namespace

std::string without_leading_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

Real text_to_number(std::string_view text) {
  TextReader reader(text);
  while (reader.take_one_of(" \t\n")) {
  }
  if (reader.take_one_of("&")) {
    return based_number(reader);
  }
  return decimal_number(reader);
}

}  // namespace tarvesto
