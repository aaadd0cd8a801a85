/*
 * Builds the text that a polynomial should show and places it on an 80-column grid. Terms become
 * pieces from the highest power down, built on number_text, whose first character is the sign
 * position. The same pieces can be joined into one line or laid out; their boundaries matter only
 * to the layout, which moves a piece to the next row whole.
 */
#include "reference_display.h"

#include <cmath>

#include "reference_numbers.h"

namespace tarvesto::fuzz::reference {

namespace {

constexpr std::size_t kept_after_point = 5;
constexpr int columns = 80;

// Cuts without rounding: " 1.23456789E-20" becomes " 1.23456E-20", and " .000001234" becomes "
// .00000".
std::string cut_to_five_places(const std::string& text) {
  const auto point = text.find('.');
  if (point == std::string::npos) {
    return text;
  }
  const auto exponent = text.find('E');
  const std::string mantissa = text.substr(0, exponent);
  const std::string tail = exponent == std::string::npos ? "" : text.substr(exponent);
  return mantissa.substr(0, point + 1 + kept_after_point) + tail;
}

/// The coefficient's text, before the separator: sign position included.
std::string coefficient_text(long double coefficient, int power) {
  const std::string text = number_text(coefficient);
  if (power > 0 && std::fabs(coefficient) == 1) {
    // Only the sign position is left, so add_term makes "x" or "-x" of a leading term and "+ x" or
    // "- x" of a later one.
    return text.substr(0, 1);
  }
  return cut_to_five_places(text);
}

void add_term(std::vector<std::string>& pieces, long double coefficient, int power, bool leading) {
  std::string text = coefficient_text(coefficient, power);
  std::string term;
  if (leading) {
    term = text[0] == ' ' ? text.substr(1) : text;
  } else {
    const char sign = text[0] == '-' ? '-' : '+';
    pieces.emplace_back(" ");
    term = std::string(1, sign) + " " + text.substr(1);
  }
  if (power > 0) {
    term += "x";
  }
  if (power > 1) {
    term += "^" + std::to_string(power);
  }
  pieces.push_back(term);
}

}  // namespace

std::vector<std::string> term_pieces(const Polynomial& polynomial) {
  std::vector<std::string> pieces;
  for (int power = polynomial.degree; power >= 0; --power) {
    const long double coefficient = polynomial.by_power[power];
    if (coefficient != 0) {
      // Leading means the power equals the degree, not that the term is the first one shown.
      add_term(pieces, coefficient, power, power == polynomial.degree);
    }
  }
  return pieces;
}

std::string joined(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) {
    text += piece;
  }
  return text;
}

LaidOut lay_out(const std::vector<std::string>& pieces, int row, int column) {
  const int first_row = row;
  std::vector<std::string> grid(1, std::string(columns, ' '));
  int last_written = row;
  for (const std::string& piece : pieces) {
    const auto length = static_cast<int>(piece.size());
    // A piece of 3 fits from column 78, but from column 79 it moves down. A piece longer than a
    // row starts where the cursor stands and wraps.
    if (length > 0 && length <= columns && column + length - 1 > columns) {
      ++row;
      column = 1;
    }
    for (const char c : piece) {
      while (static_cast<int>(grid.size()) <= row - first_row) {
        grid.emplace_back(columns, ' ');
      }
      grid[static_cast<std::size_t>(row - first_row)][static_cast<std::size_t>(column - 1)] = c;
      last_written = row;
      // The cursor leaves column 80 at once, so a blank piece after a full row lands in column 1
      // of the next.
      if (++column > columns) {
        ++row;
        column = 1;
      }
    }
  }
  LaidOut laid{{}, row, column};
  // Stops at the last row written, not at the cursor's row; with no pieces the result is one empty
  // row.
  for (int index = 0; index <= last_written - first_row; ++index) {
    std::string text = grid[static_cast<std::size_t>(index)];
    text.erase(text.find_last_not_of(' ') + 1);
    laid.rows.push_back(text);
  }
  return laid;
}

}  // namespace tarvesto::fuzz::reference
