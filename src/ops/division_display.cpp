#include "ops/division_display.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "console/layout.h"
#include "console/real.h"
#include "poly/display.h"

namespace tarvesto {

namespace {

constexpr int header_row = 19;
constexpr int first_result_row = 20;
/// The rows of the fraction beside the quotient: numerator, line (after the
/// quotient), denominator.
constexpr int beside_top_row = 20;
constexpr int beside_line_row = 21;
/// The first row of the fraction below the quotient.
constexpr int below_top_row = 21;
/// The row that a store prompt after a short quotient takes.
constexpr int store_row = 22;
constexpr char line_character = static_cast<char>(196);
/// The plus before a fraction; the line overwrites its last blank.
constexpr std::string_view plus_beside = " +  ";
constexpr std::string_view plus_below = "+  ";

/// Whether the pieces written at the spot stay on its row, the cursor
/// included (the last character in column 79 at most).
bool stays_on_row(const std::vector<std::string>& pieces, Position spot) {
  return position_after(pieces, spot).row == spot.row;
}

std::vector<std::string> pieces_of(const Polynomial& polynomial) {
  return polynomial_pieces(polynomial);
}

/// The three polynomials of a fraction result, as they will be written.
struct Parts {
  std::vector<std::string> quotient;
  std::vector<std::string> numerator;
  std::vector<std::string> denominator;
};

/// Whether the fraction fits beside the quotient, with its line on row 21.
bool fits_beside(const Parts& parts) {
  std::vector<std::string> quotient_and_plus = parts.quotient;
  quotient_and_plus.emplace_back(plus_beside);
  const Position after = position_after(quotient_and_plus, {beside_line_row, 1});
  return after.row == beside_line_row &&
         stays_on_row(parts.numerator, {beside_top_row, after.column}) &&
         stays_on_row(parts.denominator, {beside_top_row + 2, after.column});
}

/// Whether the quotient fits on row 20 and the fraction on rows 21 to 23.
bool fits_below(const Parts& parts) {
  const Position after = position_after(parts.quotient, {first_result_row, 1});
  const bool quotient_fits =
      after.row == first_result_row || (after.row == first_result_row + 1 && after.column == 1);
  const int column = static_cast<int>(plus_below.size()) + 1;
  return quotient_fits && stays_on_row(parts.numerator, {below_top_row, column}) &&
         stays_on_row(parts.denominator, {below_top_row + 2, column});
}

/// Writes the remainder over the divisor, starting both at column x,
/// centres the narrower one and draws the line between.
void write_fraction(Console& console, const Polynomial& remainder, const Polynomial& divisor,
                    int top_row, int x) {
  const int bottom_row = top_row + 2;
  console.set_cursor(top_row, x);
  write_polynomial(console, remainder);
  const int p = console.cursor_column();
  console.set_cursor(bottom_row, x);
  write_polynomial(console, divisor);
  const int q = console.cursor_column();
  const int m = std::max(p, q);
  if (p == m) {
    console.set_cursor(bottom_row, x);
    console.tab_to(q);
    console.set_cursor_column(round_half_even(x + static_cast<Real>(m - q) / 2));
    write_polynomial(console, divisor);
  } else {
    console.set_cursor(top_row, x);
    console.tab_to(p);
    console.set_cursor_column(round_half_even(x + static_cast<Real>(m - p) / 2));
    write_polynomial(console, remainder);
  }
  console.set_cursor(top_row + 1, x - 1);
  console.write_text(std::string(m - x + 2, line_character));
  console.end_line();
}

/// "(remainder) / g(x)" after the quotient, flowing from row 20. The divisor
/// is named by its letter, which every stored polynomial has once the main
/// screen is drawn; one without a letter is written out.
void write_in_line(Console& console, const DivisionOutcome& outcome, const Slot& divisor) {
  console.set_cursor(first_result_row, 1);
  write_polynomial(console, outcome.quotient);
  console.write_text(" + ");
  console.write_text("(");
  write_polynomial(console, outcome.remainder);
  console.write_text(")");
  console.write_text(" / ");
  if (divisor.letter != '\0') {
    console.write_text(std::string(1, divisor.letter));
    console.write_text("(x)");
  } else {
    console.write_text("(");
    write_polynomial(console, divisor.polynomial);
    console.write_text(")");
  }
}

void write_with_fraction(Console& console, const DivisionOutcome& outcome, const Slot& divisor) {
  const Parts parts{pieces_of(outcome.quotient), pieces_of(outcome.remainder),
                    pieces_of(divisor.polynomial)};
  if (fits_beside(parts)) {
    console.set_cursor(beside_line_row, 1);
    write_polynomial(console, outcome.quotient);
    console.write_text(plus_beside);
    write_fraction(console, outcome.remainder, divisor.polynomial, beside_top_row,
                   console.cursor_column());
  } else if (fits_below(parts)) {
    console.set_cursor(first_result_row, 1);
    write_polynomial(console, outcome.quotient);
    console.set_cursor(below_top_row + 1, 1);
    console.write_text(plus_below);
    write_fraction(console, outcome.remainder, divisor.polynomial, below_top_row,
                   console.cursor_column());
  } else {
    write_in_line(console, outcome, divisor);
  }
}

}  // namespace

void show_division_result(Console& console, const DivisionOutcome& outcome, const Slot& divisor) {
  console.set_cursor(header_row, 1);
  console.write_text("The quotient is:");
  console.end_line();
  if (outcome.remainder_is_zero) {
    console.set_cursor(first_result_row, 1);
    write_polynomial(console, outcome.quotient);
    return;
  }
  write_with_fraction(console, outcome, divisor);
}

bool fits_above_row_22(const Polynomial& polynomial) {
  return last_row(pieces_of(polynomial), {first_result_row, 1}) < store_row;
}

}  // namespace tarvesto
