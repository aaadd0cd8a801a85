#include "poly/display.h"

#include <cmath>

#include "console/layout.h"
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

/// One written term: the blank before it, unless it is the leading term,
/// and then the term itself as one piece (sign, coefficient text, "x", "^"
/// and exponent), so that no row ends inside it.
std::vector<std::string> term_pieces(const Polynomial& polynomial, int power) {
  std::vector<std::string> pieces;
  std::string term = coefficient_text(polynomial.at_power(power), power);
  if (power < polynomial.degree) {
    pieces.emplace_back(" ");
    term = with_separator(std::move(term));
  } else {
    term = without_leading_blanks(term);
  }
  if (power > 0) {
    term += 'x';
  }
  if (power > 1) {
    term += '^' + without_leading_blanks(number_to_text(power));
  }
  pieces.push_back(std::move(term));
  return pieces;
}

void append(std::vector<std::string>& pieces, const std::vector<std::string>& more) {
  pieces.insert(pieces.end(), more.begin(), more.end());
}

void write_pieces(Console& console, const std::vector<std::string>& pieces) {
  for (const std::string& piece : pieces) {
    if (!piece.empty()) {
      console.write_text(piece);
    }
  }
}

constexpr std::string_view cut_mark = " ...";

/// The text's pieces in writing order, its name first.
std::vector<std::string> pieces_of(const PolynomialText& text) {
  std::vector<std::string> pieces = text.name;
  for (const auto& term : text.terms) {
    append(pieces, term);
  }
  return pieces;
}

}  // namespace

PolynomialText polynomial_text(const Polynomial& polynomial) {
  PolynomialText text;
  for (int power = polynomial.degree; power >= 0; --power) {
    if (polynomial.at_power(power) != 0) {
      text.terms.push_back(term_pieces(polynomial, power));
    }
  }
  return text;
}

PolynomialText polynomial_text(const Slot& slot) {
  if (is_empty(slot)) {
    return {};
  }
  PolynomialText text = polynomial_text(slot.polynomial);
  text.name = {slot.letter == '\0' ? std::string() : std::string(1, slot.letter), "(x) = "};
  return text;
}

std::vector<std::string> polynomial_pieces(const Polynomial& polynomial) {
  std::vector<std::string> pieces;
  for (const auto& term : polynomial_text(polynomial).terms) {
    append(pieces, term);
  }
  return pieces;
}

std::vector<std::string> polynomial_pieces(const Slot& slot) {
  return pieces_of(polynomial_text(slot));
}

void write_polynomial(Console& console, const Polynomial& polynomial) {
  write_pieces(console, polynomial_pieces(polynomial));
}

void write_polynomial(Console& console, const Slot& slot) {
  write_pieces(console, polynomial_pieces(slot));
}

void write_polynomial_within_row(Console& console, const Slot& slot) {
  const Position start{console.cursor_row(), console.cursor_column()};
  const PolynomialText text = polynomial_text(slot);
  const std::vector<std::string> whole = pieces_of(text);
  if (last_row(whole, start) == start.row) {
    write_pieces(console, whole);
    return;
  }
  // The cut mark must end by column 80, so the terms before it by column 76.
  std::vector<std::string> shown = text.name;
  for (const auto& term : text.terms) {
    std::vector<std::string> longer = shown;
    append(longer, term);
    longer.emplace_back(cut_mark);
    if (last_row(longer, start) != start.row) {
      break;
    }
    append(shown, term);
  }
  shown.emplace_back(cut_mark);
  write_pieces(console, shown);
}

}  // namespace tarvesto
