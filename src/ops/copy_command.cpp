#include "ops/copy_command.h"

#include <algorithm>

#include "console/layout.h"
#include "ops/dialogue.h"
#include "ops/result_rows.h"
#include "poly/full_precision.h"

namespace tarvesto {

namespace {

using Lines = std::vector<std::vector<std::string>>;

std::vector<std::string> list_pieces(const Polynomial& polynomial) {
  std::vector<std::string> pieces;
  for (int power = polynomial.degree; power >= 0; --power) {
    pieces.push_back(full_precision_text(polynomial.at_power(power)) + (power > 0 ? "," : ""));
  }
  return pieces;
}

/// A term is one piece and the blank before it another, so a row may end
/// at a blank but never inside a term.
std::vector<std::string> term_pieces(const Polynomial& polynomial) {
  std::vector<std::string> pieces;
  for (const std::string& term : full_polynomial_terms(polynomial)) {
    if (!pieces.empty()) {
      pieces.emplace_back(" ");
    }
    pieces.push_back(term);
  }
  return pieces;
}

/// The rows the lines take from column 1 of the given row, each line
/// starting a row of its own.
int rows_taken(const Lines& lines, int row) {
  const int first = row;
  for (const std::vector<std::string>& line : lines) {
    row = last_row(line, {row, 1}) + 1;
  }
  return row - first;
}

}  // namespace

Lines copy_page_lines(const Polynomial& polynomial, bool copied) {
  return {{"The coefficients at full precision:"},
          list_pieces(polynomial),
          term_pieces(polynomial),
          {std::string(copied ? copied_notice : select_notice)},
          {"Press any key"}};
}

int copy_page_row(const Lines& lines) {
  // The rows a line takes do not depend on the row it starts on. The last
  // two lines are single rows, so every line that wraps ends by row 23 and
  // no write reaches column 80 of row 24 or 25, which would scroll.
  const int needed = rows_taken(lines, 1);
  return std::min(header_row, Screen::rows + 1 - needed);
}

std::optional<Key> copy_command(Console& console, PolynomialTable& table) {
  const std::optional<int> slot =
      ask_operand_slot(console, table, "Enter the number of the polynomial to copy:  ");
  if (!slot) {
    return {};
  }
  const Polynomial polynomial = operand_polynomial(table, *slot);
  const bool copied = console.copy_to_clipboard(full_coefficient_list(polynomial));
  const Lines lines = copy_page_lines(polynomial, copied);
  int row = copy_page_row(lines);
  for (int blanked = row; blanked < row + rows_taken(lines, row); ++blanked) {
    console.blank_row(blanked);
  }
  for (const std::vector<std::string>& line : lines) {
    console.set_cursor(row, 1);
    for (const std::string& piece : line) {
      console.write_text(piece);
    }
    row = last_row(line, {row, 1}) + 1;
  }
  console.wait_key();
  return {};
}

}  // namespace tarvesto
