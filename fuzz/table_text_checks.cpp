/*
 * Judges the table's text reader and writer against a second reading of the format. reference_read
 * takes the text line by line and hands each polynomial line to reference_polynomial, which checks
 * the spelling of a number before converting it. find_table_text_faults compares verdict, line and
 * table in that order, then passes an accepted table on to find_round_trip_faults. That one turns
 * a table back into ReferenceLine values, so table_difference serves both comparisons.
 * table_from_bytes supplies tables for the round trip without any text.
 */
#include "table_text_checks.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "console/escaped_text.h"
#include "text_fuzzer_input.h"

namespace tarvesto::fuzz {

namespace {

/// A polynomial line as the reference reads it.
struct ReferenceLine {
  char letter = '\0';
  // Highest power first, so the degree is the count less one: three values make degree 2.
  std::vector<Real> values;
};

struct ReferenceReading {
  bool accepted = true;
  /// The first refused line, 0 for the whole text.
  int refused_line = 0;
  std::vector<ReferenceLine> lines;
};

/// Decodes code points and judges each: no overlong form, no surrogate,
/// nothing past U+10FFFF.
bool reference_utf8(std::string_view text) {
  // The smallest code point that needs each number of extra bytes. C0 80 decodes to 0, which is
  // under the 0x80 for one extra byte, and is refused as overlong.
  constexpr std::array<std::uint32_t, 4> smallest = {0, 0x80, 0x800, 0x10000};
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t extra = 0;
    std::uint32_t point = lead;
    if (lead >= 0x80) {
      extra = (lead & 0xe0U) == 0xc0U   ? 1
              : (lead & 0xf0U) == 0xe0U ? 2
              : (lead & 0xf8U) == 0xf0U ? 3
                                        : 4;
      if (extra == 4 || i + extra >= text.size()) {
        return false;
      }
      // Strips the length bits from the lead. For E2 82 AC the mask is 0x0f and leaves 2; the loop
      // then makes 2 * 64 + 2 = 130 and 130 * 64 + 44 = 8364, which is U+20AC.
      point = lead & (0x3fU >> extra);
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xc0U) != 0x80U) {
        return false;
      }
      point = (point << 6U) | (next & 0x3fU);
    }
    if (point < smallest.at(extra) || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

/// The number grammar as a state machine: a sign, then digits with a point
/// among or after them or digits after a point, then an exponent.
bool reference_spelling(std::string_view field) {
  // bare_point has no digit before it and still needs one after, while point follows a digit and
  // may end the number: "." is refused, "5." and ".5" pass.
  enum State { start, sign, whole, bare_point, point, fraction, mark, mark_sign, exponent, dead };
  State state = start;
  for (const char c : field) {
    const bool digit = c >= '0' && c <= '9';
    const bool exponent_mark = c == 'e' || c == 'E';
    switch (state) {
      case start:
        state = c == '-' || c == '+' ? sign : digit ? whole : c == '.' ? bare_point : dead;
        break;
      case sign:
        state = digit ? whole : c == '.' ? bare_point : dead;
        break;
      case whole:
        state = digit ? whole : c == '.' ? point : exponent_mark ? mark : dead;
        break;
      case bare_point:
        state = digit ? fraction : dead;
        break;
      case point:
      case fraction:
        state = digit ? fraction : exponent_mark ? mark : dead;
        break;
      case mark:
        state = c == '+' || c == '-' ? mark_sign : digit ? exponent : dead;
        break;
      case mark_sign:
      case exponent:
        state = digit ? exponent : dead;
        break;
      case dead:
        return false;
    }
  }
  return state == whole || state == point || state == fraction || state == exponent;
}

/// A field without the blanks, tabs and carriage returns at either end.
std::string_view reference_trim(std::string_view field) {
  while (!field.empty() &&
         std::string_view(" \t\r").find(field.front()) != std::string_view::npos) {
    field.remove_prefix(1);
  }
  while (!field.empty() && std::string_view(" \t\r").find(field.back()) != std::string_view::npos) {
    field.remove_suffix(1);
  }
  return field;
}

/// strtold's own verdict: an infinity is too large, a zero with ERANGE too
/// small.
std::optional<Real> reference_value(std::string_view field) {
  const std::string text(field);
  // strtold sets errno on a range error but does not clear it on success, so an old ERANGE would
  // condemn a plain 0.
  errno = 0;
  const Real value = std::strtold(text.c_str(), nullptr);
  if (std::isinf(value) || (errno == ERANGE && value == 0)) {
    return std::nullopt;
  }
  return value;
}

std::optional<ReferenceLine> reference_polynomial(std::string_view line, const std::string& used) {
  if (line.size() < 2 || std::string_view(all_letters).find(line[0]) == std::string_view::npos ||
      used.find(line[0]) != std::string::npos || line[1] != ' ') {
    return std::nullopt;
  }
  ReferenceLine polynomial{line[0], {}};
  std::size_t start = 2;
  // Runs one step past the last character, so the end of the line closes the last field as a comma
  // would: in "f 1,2" the fields close at 3 and at 5, the line's size.
  for (std::size_t comma = 2; comma <= line.size(); ++comma) {
    if (comma < line.size() && line[comma] != ',') {
      continue;
    }
    const std::string_view field = reference_trim(line.substr(start, comma - start));
    // The grammar goes first because strtold alone would also take "inf", "nan" and hexadecimal
    // numbers, and would stop quietly at a stray character.
    const std::optional<Real> value =
        reference_spelling(field) ? reference_value(field) : std::nullopt;
    if (!value || polynomial.values.size() == coefficient_count) {
      return std::nullopt;
    }
    polynomial.values.push_back(*value);
    start = comma + 1;
  }
  // Only a single value is tested: "f 0,0" passes and keeps degree 1. A lone -0 equals 0 and is
  // refused too.
  if (polynomial.values.size() == 1 && polynomial.values[0] == 0) {
    return std::nullopt;
  }
  return polynomial;
}

ReferenceReading reference_read(std::string_view text) {
  ReferenceReading reading;
  // Tested before the byte order mark is removed, so the mark's three bytes count towards the
  // limit.
  if (text.size() > table_text_limit) {
    return {false, 0, {}};
  }
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
  }
  std::string used;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Comes before "#" lines are skipped, so ill-formed bytes in a comment are refused too.
    if (!reference_utf8(line)) {
      return {false, number, {}};
    }
    if ((!line.empty() && line[0] == '#') || reference_trim(line).empty()) {
      continue;
    }
    const std::optional<ReferenceLine> polynomial = reference_polynomial(line, used);
    if (!polynomial) {
      return {false, number, {}};
    }
    // With ten letters, each used once, no more than ten lines pass, so the lines never outnumber
    // the slots.
    used += polynomial->letter;
    reading.lines.push_back(*polynomial);
  }
  return reading;
}

// Ten bytes hold the value; the rest of a Real is padding that may differ between equal values.
// Comparing bytes also tells -0 from 0.
bool same_bits(Real a, Real b) { return std::memcmp(&a, &b, 10) == 0; }

std::string shown(std::string_view text) {
  return "'" + escape_control_characters(text.substr(0, 80)) + (text.size() > 80 ? "...'" : "'");
}

/// What in the table differs from the lines, which stand in slots 1 to n.
std::string table_difference(const PolynomialTable& table,
                             const std::vector<ReferenceLine>& lines) {
  std::string pool;
  for (int number = 1; number <= last_slot; ++number) {
    const Slot& slot = table.slot(number);
    const auto index = static_cast<std::size_t>(number - 1);
    if (index >= lines.size()) {
      if (!is_empty(slot) || slot.letter != '\0') {
        return "slot " + std::to_string(number) + " should be empty";
      }
      continue;
    }
    const ReferenceLine& line = lines[index];
    if (slot.letter != line.letter ||
        slot.polynomial.degree != static_cast<int>(line.values.size()) - 1) {
      return "slot " + std::to_string(number) + " has the wrong letter or degree";
    }
    for (std::size_t place = 0; place < line.values.size(); ++place) {
      if (!same_bits(slot.polynomial.at_power(slot.polynomial.degree - static_cast<int>(place)),
                     line.values[place])) {
        return "slot " + std::to_string(number) + " coefficient " + std::to_string(place + 1) +
               " is not the nearest value bit for bit";
      }
    }
    pool += line.letter;
  }
  for (const char letter : std::string_view(all_letters)) {
    const bool taken = pool.find(letter) != std::string::npos;
    // The two sides are equal when the letter is both in a slot and in the pool, or in neither; it
    // belongs in just one.
    if (taken == (table.letter_pool.find(letter) != std::string::npos)) {
      return std::string("the pool is wrong about ") + letter;
    }
  }
  // find stops at the first match and does not see a repeat, but the total does: three letters in
  // slots and seven in the pool make 10, a doubled one makes 11.
  return table.letter_pool.size() + pool.size() == 10 ? "" : "the pool holds a letter twice";
}

// Stops at the first empty slot, so the table has to be condensed, with no gap before its last
// polynomial.
std::vector<ReferenceLine> lines_of(const PolynomialTable& table) {
  std::vector<ReferenceLine> lines;
  for (int number = 1; number <= last_slot && !is_empty(table.slot(number)); ++number) {
    const Slot& slot = table.slot(number);
    ReferenceLine line{slot.letter, {}};
    for (int power = slot.polynomial.degree; power >= 0; --power) {
      line.values.push_back(slot.polynomial.at_power(power));
    }
    lines.push_back(line);
  }
  return lines;
}

/// Ten bytes as an 80-bit value made finite and canonical: no infinity or
/// NaN, the integer bit set exactly when the exponent is not 0.
Real canonical_value(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, sizeof(Real)> raw{};
  std::copy(bytes.begin(), bytes.end(), raw.begin());
  // In this little-endian layout byte 8 and the low seven bits of byte 9 are the exponent, and the
  // top bit of byte 9 is the sign.
  const auto exponent = static_cast<unsigned>(raw[8] | ((raw[9] & 0x7fU) << 8U));
  if (exponent == 0x7fffU) {
    raw[8] = 0xfe;
  }
  // The integer bit is the top bit of byte 7. Were it at odds with the exponent, the value would
  // be an encoding that ordinary arithmetic does not produce, and the bit comparison after reading
  // could not hold.
  raw[7] = static_cast<std::uint8_t>(exponent != 0 ? raw[7] | 0x80U : raw[7] & 0x7fU);
  Real value = 0;
  std::memcpy(&value, raw.data(), sizeof(Real));
  return value;
}

}  // namespace

std::vector<std::string> find_table_text_faults(std::string_view text,
                                                const TableTextFormat& format) {
  const ReferenceReading expected = reference_read(text);
  const TableTextReading reading = format.read(text);
  // Verdicts come first, since line and table can be compared only when both sides agree. The
  // wording of a refusal is not compared.
  if (reading.ok() != expected.accepted) {
    return {std::string(reading.ok() ? "accepts " : "refuses (" + reading.error + ") ") +
            shown(text) + ", which the format " + (reading.ok() ? "refuses" : "allows") +
            (reading.ok() ? " on line " + std::to_string(expected.refused_line) : "")};
  }
  if (!reading.ok()) {
    if (reading.error_line != expected.refused_line) {
      return {"refuses " + shown(text) + " on line " + std::to_string(reading.error_line) +
              ", not on line " + std::to_string(expected.refused_line)};
    }
    return {};
  }
  const std::string difference = table_difference(reading.table, expected.lines);
  if (!difference.empty()) {
    return {"reading " + shown(text) + ": " + difference};
  }
  return find_round_trip_faults(reading.table, format);
}

PolynomialTable table_from_bytes(std::span<const std::uint8_t> bytes) {
  std::size_t next = 0;
  const auto take = [&](std::size_t count) {
    const std::size_t start = std::min(next, bytes.size());
    // Advances by the full count even past the end, so every later take is empty.
    next += count;
    return bytes.subspan(start, std::min(count, bytes.size() - start));
  };
  const auto byte = [&] {
    const auto taken = take(1);
    return taken.empty() ? 0U : taken[0];
  };
  PolynomialTable table;
  const unsigned count = byte() % (last_slot + 1U);
  for (unsigned number = 1; number <= count; ++number) {
    // The pool loses one letter per polynomial and count is at most 10, so the tenth still finds
    // one and the modulus is not 0.
    const std::size_t pick = byte() % table.letter_pool.size();
    Slot& slot = table.slot(static_cast<int>(number));
    slot.letter = table.letter_pool[pick];
    table.letter_pool.erase(pick, 1);
    // Degrees run from 0 to 8: a byte of 20 gives 20 % 9 = 2, and three coefficients of ten bytes
    // follow.
    slot.polynomial.degree = static_cast<int>(byte() % coefficient_count);
    for (int power = slot.polynomial.degree; power >= 0; --power) {
      slot.polynomial.at_power(power) = canonical_value(take(10));
    }
    if (is_empty(slot)) {
      slot.polynomial.at_power(0) = 1;  // a lone 0 is no polynomial
    }
  }
  return table;
}

std::vector<std::string> find_round_trip_faults(const PolynomialTable& table,
                                                const TableTextFormat& format) {
  const std::string text = format.write(table);
  const TableTextReading reading = format.read(text);
  if (!reading.ok()) {
    return {"the writer's " + shown(text) + " is refused: " + reading.error};
  }
  const std::string difference = table_difference(reading.table, lines_of(table));
  if (!difference.empty()) {
    return {"the writer's " + shown(text) + " reads back wrong: " + difference};
  }
  // The second writing starts from the table as read, so one round of writing and reading must
  // already be stable.
  if (format.write(reading.table) != text) {
    return {"the writer's " + shown(text) + " is not written the same again"};
  }
  return {};
}

std::vector<std::string> find_table_text_input_faults(std::span<const std::uint8_t> input) {
  return find_text_input_faults(
      input, [](std::string_view text) { return find_table_text_faults(text); },
      [](std::span<const std::uint8_t> bytes) {
        return find_round_trip_faults(table_from_bytes(bytes));
      });
}

}  // namespace tarvesto::fuzz
