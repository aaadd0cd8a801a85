#include "poly/display.h"

#include <cmath>

#include "console/number_text.h"

namespace tarvesto {

namespace {

constexpr std::size_t kept_decimals = 5;

/// Cuts the mantissa to five characters after its point, keeping an
/// exponent part whole.
std::string cut_decimals(const std::string& text) {
  const auto point = text.find('.');
  if (point == std::string::npos) {
    return text;
  }
  const auto exponent = text.find('E');
  const auto mantissa_end = exponent == std::string::npos ? text.size() : exponent;
  if (mantissa_end - point - 1 <= kept_decimals) {
    return text;
  }
  return text.substr(0, point + 1 + kept_decimals) + text.substr(mantissa_end);
}

std::string coefficient_text(Real coefficient, int power) {
  const std::string text = number_to_text(coefficient);
  if (power > 0 && std::fabs(coefficient) == 1) {
    return text.substr(0, 1);
  }
  return cut_decimals(text);
}

/// A term after the leading one: blanks become "+", and one blank follows
/// the sign (" 3.5" gives "+ 3.5", "-" gives "- ").
std::string with_separator(std::string text) {
  for (char& c : text) {
    if (c == ' ') {
      c = '+';
    }
  }
  return text.insert(1, " ");
}

void append_term(std::vector<std::string>& pieces, const Slot& slot, int power) {
  const Real coefficient = slot.at_power(power);
  std::string text = coefficient_text(coefficient, power);
  if (power < slot.degree) {
    pieces.emplace_back(" ");
    pieces.push_back(with_separator(std::move(text)));
  } else {
    pieces.push_back(without_leading_blanks(text));
  }
  if (power > 0) {
    pieces.emplace_back("x");
  }
  if (power > 1) {
    pieces.emplace_back("^");
    pieces.push_back(without_leading_blanks(number_to_text(power)));
  }
}

}  // namespace

std::vector<std::string> polynomial_pieces(const Slot& slot, bool with_name) {
  std::vector<std::string> pieces;
  if (is_empty(slot)) {
    return pieces;
  }
  if (with_name) {
    pieces.push_back(slot.letter == '\0' ? std::string() : std::string(1, slot.letter));
    pieces.emplace_back("(x) = ");
  }
  for (int power = slot.degree; power >= 0; --power) {
    if (slot.at_power(power) != 0) {
      append_term(pieces, slot, power);
    }
  }
  return pieces;
}

void write_polynomial(Console& console, const PolynomialTable& table, int slot, bool with_name) {
  for (const std::string& piece : polynomial_pieces(table.slot(slot), with_name)) {
    if (!piece.empty()) {
      console.write_text(piece);
    }
  }
}

}  // namespace tarvesto
