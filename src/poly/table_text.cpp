#include "poly/table_text.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "console/escaped_text.h"
#include "console/utf8.h"
#include "poly/full_precision.h"

namespace tarvesto {

namespace {

constexpr std::size_t quoted_limit = 24;
/// What an editor may put first into a UTF-8 file.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The table is touched in these two functions only.

/// Appends the line of a stored polynomial: letter, blank, list.
void append_polynomial_line(std::string& text, const Slot& slot) {
  text += slot.letter;
  text += ' ';
  text += full_coefficient_list(slot.polynomial);
  text += '\n';
}

/// Puts a polynomial read from the text into the next slot, with its letter.
void store_polynomial(PolynomialTable& table, int number, char letter,
                      const std::vector<Real>& leading_first) {
  Slot& slot = table.slot(number);
  slot.polynomial.degree = static_cast<int>(leading_first.size()) - 1;
  for (int power = slot.polynomial.degree; power >= 0; --power) {
    slot.polynomial.at_power(power) =
        leading_first[static_cast<std::size_t>(slot.polynomial.degree - power)];
  }
  slot.letter = letter;
  table.letter_pool.erase(table.letter_pool.find(letter), 1);
}

/// The outside text between quotes, escaped, its end cut off when it is
/// long (at the start of a character, so no character is split).
std::string quoted(std::string_view text) {
  std::string shown;
  if (text.size() > quoted_limit) {
    std::size_t end = quoted_limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0U) == 0x80U) {
      --end;
    }
    shown = escape_control_characters(text.substr(0, end)) + "...";
  } else {
    shown = escape_control_characters(text);
  }
  return "'" + shown + "'";
}

bool is_digit(char character) { return character >= '0' && character <= '9'; }

/// Skips the digits at the position; false when there are none.
bool skip_digits(std::string_view text, std::size_t& position) {
  const std::size_t start = position;
  while (position < text.size() && is_digit(text[position])) {
    ++position;
  }
  return position > start;
}

/// The number grammar of the header, checked whole.
bool is_number_spelling(std::string_view text) {
  std::size_t position = 0;
  if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
    ++position;
  }
  const bool whole = skip_digits(text, position);
  bool fraction = false;
  if (position < text.size() && text[position] == '.') {
    fraction = skip_digits(text, ++position);
  }
  if (!whole && !fraction) {
    return false;
  }
  if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
    ++position;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
      ++position;
    }
    if (!skip_digits(text, position)) {
      return false;
    }
  }
  return position == text.size();
}

/// The blanks, tabs and carriage returns that may stand around a field.
constexpr std::string_view padding = " \t\r";

/// The field without the blanks and tabs around it.
std::string_view trimmed(std::string_view field) {
  const std::size_t first = field.find_first_not_of(padding);
  if (first == std::string_view::npos) {
    return {};
  }
  return field.substr(first, field.find_last_not_of(padding) - first + 1);
}

/// The field with every blank, tab and carriage return taken out.
std::string joined(std::string_view field) {
  std::string kept;
  for (const char character : field) {
    if (padding.find(character) == std::string_view::npos) {
      kept += character;
    }
  }
  return kept;
}

/// What stands inside a field that would be a number without it: the
/// first blank, tab or carriage return.
std::string_view character_inside(std::string_view field) {
  switch (field[field.find_first_of(padding)]) {
    case ' ':
      return "a blank";
    case '\t':
      return "a tab";
    default:
      return "a carriage return";
  }
}

/// Whether the field is an attempt at an infinity or a NaN.
bool names_a_non_finite_value(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    text.remove_prefix(1);
  }
  std::string lower;
  for (const char character : text.substr(0, 3)) {
    lower +=
        static_cast<char>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character);
  }
  return lower == "inf" || lower == "nan";
}

/// A significand with a digit other than 0 stands for a value other than 0.
bool has_nonzero_digit(std::string_view text) {
  for (const char character : text) {
    if (character == 'e' || character == 'E') {
      return false;
    }
    if (character >= '1' && character <= '9') {
      return true;
    }
  }
  return false;
}

/// The nearest 80-bit value of a well-spelt number, or nothing when it is
/// out of range. strtold rounds correctly, subnormals included, and reads
/// in the C locale: the program never changes LC_NUMERIC.
std::optional<Real> nearest_value(std::string_view spelling) {
  const std::string text(spelling);
  char* end = nullptr;
  const Real value = std::strtold(text.c_str(), &end);
  if (end != text.c_str() + text.size() || std::isinf(value) ||
      (value == 0 && has_nonzero_digit(text))) {
    return std::nullopt;
  }
  return value;
}

/// Reads one field; on a refusal returns why, with the field's place.
std::string read_field(std::string_view padded, std::size_t place, std::vector<Real>& values) {
  const std::string name = "coefficient " + std::to_string(place);
  const std::string_view field = trimmed(padded);
  if (field.empty()) {
    return name + " is empty";
  }
  if (field.find_first_of(padding) != std::string_view::npos && is_number_spelling(joined(field))) {
    return name + ", " + quoted(field) + ", has " + std::string(character_inside(field)) +
           " inside the number";
  }
  if (!is_number_spelling(field)) {
    return name + ", " + quoted(field) +
           (names_a_non_finite_value(field) ? ", is not a finite number" : ", is not a number");
  }
  const std::optional<Real> value = nearest_value(field);
  if (!value) {
    return name + ", " + quoted(field) + ", is out of range";
  }
  values.push_back(*value);
  return {};
}

/// Reads a coefficient list into values, leading coefficient first; on a
/// refusal returns why.
std::string read_coefficients(std::string_view list, std::vector<Real>& values) {
  std::size_t place = 1;
  for (;;) {
    const std::size_t comma = list.find(',');
    if (place > coefficient_count) {
      return "more than nine coefficients (the degree is at most 8)";
    }
    std::string error = read_field(list.substr(0, comma), place, values);
    if (!error.empty() || comma == std::string_view::npos) {
      return error;
    }
    list.remove_prefix(comma + 1);
    ++place;
  }
}

bool is_skipped_line(std::string_view line) {
  return line.starts_with('#') || line.find_first_not_of(padding) == std::string_view::npos;
}

/// What the reader keeps between lines.
struct Reading {
  TableTextReading result;
  /// The line on which each letter was used, 0 while it is free.
  std::array<int, 26> letter_lines{};
  int next_slot = 1;
};

/// Reads one polynomial line; on a refusal returns why.
std::string read_polynomial_line(Reading& reading, std::string_view line, int line_number) {
  const char letter = line[0];
  if (std::string_view(all_letters).find(letter) == std::string_view::npos) {
    return "a polynomial line starts with one of the letters f g h j k l m n p q";
  }
  int& used_on = reading.letter_lines.at(static_cast<std::size_t>(letter - 'a'));
  if (used_on != 0) {
    return std::string("the letter ") + letter + " is already used on line " +
           std::to_string(used_on);
  }
  if (line.size() < 2 || line[1] != ' ') {
    return "the letter is followed by one blank, then the coefficients";
  }
  std::vector<Real> values;
  std::string error = read_coefficients(line.substr(2), values);
  if (!error.empty()) {
    return error;
  }
  if (values.size() == 1 && values[0] == 0) {
    return "a lone 0 is an empty slot, which a table file leaves out";
  }
  used_on = line_number;
  store_polynomial(reading.result.table, reading.next_slot++, letter, values);
  return {};
}

TableTextReading refused(int line, std::string error) {
  TableTextReading result;
  result.error = std::move(error);
  result.error_line = line;
  return result;
}

}  // namespace

std::string table_to_text(const PolynomialTable& table) {
  std::string text;
  for (int number = 1; number <= last_slot; ++number) {
    if (!is_empty(table.slot(number))) {
      append_polynomial_line(text, table.slot(number));
    }
  }
  return text;
}

TableTextReading text_to_table(std::string_view text) {
  if (text.size() > table_text_limit) {
    return refused(0, "larger than 1 MiB");
  }
  if (text.starts_with(byte_order_mark)) {
    text.remove_prefix(byte_order_mark.size());
  }
  Reading reading;
  for (int line_number = 1; !text.empty(); ++line_number) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!is_utf8(line)) {
      return refused(line_number, "invalid UTF-8");
    }
    if (is_skipped_line(line)) {
      continue;
    }
    std::string error = read_polynomial_line(reading, line, line_number);
    if (!error.empty()) {
      return refused(line_number, std::move(error));
    }
  }
  return std::move(reading.result);
}

}  // namespace tarvesto
