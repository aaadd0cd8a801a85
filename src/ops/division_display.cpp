#include "ops/division_display.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "console/real.h"
#include "poly/coefficient_list.h"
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

/// A cursor position, for working out a layout before writing it.
struct Spot {
  int row = 1;
  int column = 1;
};

/// Where the cursor ends after the pieces are written from a spot by the
/// console's rules (fit rule, wrap after column 80), ignoring scrolling.
Spot spot_after(const std::vector<std::string>& pieces, Spot spot) {
  for (const std::string& piece : pieces) {
    const auto length = static_cast<int>(piece.size());
    if (length <= Screen::columns && spot.column + length - 1 > Screen::columns) {
      spot = {spot.row + 1, 1};
    }
    spot.column += length;
    spot.row += (spot.column - 1) / Screen::columns;
    spot.column = (spot.column - 1) % Screen::columns + 1;
  }
  return spot;
}

/// Whether the pieces written at the spot stay on its row, the cursor
/// included (the last character in column 79 at most).
bool stays_on_row(const std::vector<std::string>& pieces, Spot spot) {
  return spot_after(pieces, spot).row == spot.row;
}

std::vector<std::string> pieces_of(const Slot& slot) { return polynomial_pieces(slot, false); }

Slot slot_from_list(const std::string& list) {
  PolynomialTable scratch;
  text_to_coefficients(scratch, work_slot, list);
  return scratch.slot(work_slot);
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
  const Spot after = spot_after(quotient_and_plus, {beside_line_row, 1});
  return after.row == beside_line_row &&
         stays_on_row(parts.numerator, {beside_top_row, after.column}) &&
         stays_on_row(parts.denominator, {beside_top_row + 2, after.column});
}

/// Whether the quotient fits on row 20 and the fraction on rows 21 to 23.
bool fits_below(const Parts& parts) {
  const Spot after = spot_after(parts.quotient, {first_result_row, 1});
  const bool quotient_fits =
      after.row == first_result_row || (after.row == first_result_row + 1 && after.column == 1);
  const int column = static_cast<int>(plus_below.size()) + 1;
  return quotient_fits && stays_on_row(parts.numerator, {below_top_row, column}) &&
         stays_on_row(parts.denominator, {below_top_row + 2, column});
}

/// Writes the remainder (put into the work slot) over the divisor, starting
/// both at column x, centres the narrower one and draws the line between.
void write_fraction(Console& console, PolynomialTable& table, int divisor_slot,
                    const std::string& remainder_list, int top_row, int x) {
  text_to_coefficients(table, work_slot, remainder_list);
  const int bottom_row = top_row + 2;
  console.set_cursor(top_row, x);
  write_polynomial(console, table, work_slot, false);
  const int p = console.cursor_column();
  console.set_cursor(bottom_row, x);
  write_polynomial(console, table, divisor_slot, false);
  const int q = console.cursor_column();
  const int m = std::max(p, q);
  if (p == m) {
    console.set_cursor(bottom_row, x);
    console.tab_to(q);
    console.set_cursor_column(round_half_even(x + static_cast<Real>(m - q) / 2));
    write_polynomial(console, table, divisor_slot, false);
  } else {
    console.set_cursor(top_row, x);
    console.tab_to(p);
    console.set_cursor_column(round_half_even(x + static_cast<Real>(m - p) / 2));
    write_polynomial(console, table, work_slot, false);
  }
  console.set_cursor(top_row + 1, x - 1);
  console.write_text(std::string(m - x + 2, line_character));
  console.end_line();
}

/// "(remainder) / g(x)" after the quotient, flowing from row 20. The divisor
/// is named by its letter, which every stored polynomial has once the main
/// screen is drawn; one without a letter is written out.
void write_in_line(Console& console, PolynomialTable& table, int divisor_slot,
                   const std::string& remainder_list) {
  console.set_cursor(first_result_row, 1);
  write_polynomial(console, table, work_slot, false);
  console.write_text(" + ");
  console.write_text("(");
  text_to_coefficients(table, work_slot, remainder_list);
  write_polynomial(console, table, work_slot, false);
  console.write_text(")");
  console.write_text(" / ");
  const char letter = table.slot(divisor_slot).letter;
  if (letter != '\0') {
    console.write_text(std::string(1, letter));
    console.write_text("(x)");
  } else {
    console.write_text("(");
    write_polynomial(console, table, divisor_slot, false);
    console.write_text(")");
  }
}

void write_with_fraction(Console& console, PolynomialTable& table, int divisor_slot,
                         const std::string& remainder_list) {
  const Parts parts{pieces_of(table.slot(work_slot)), pieces_of(slot_from_list(remainder_list)),
                    pieces_of(table.slot(divisor_slot))};
  if (fits_beside(parts)) {
    console.set_cursor(beside_line_row, 1);
    write_polynomial(console, table, work_slot, false);
    console.write_text(plus_beside);
    write_fraction(console, table, divisor_slot, remainder_list, beside_top_row,
                   console.cursor_column());
  } else if (fits_below(parts)) {
    console.set_cursor(first_result_row, 1);
    write_polynomial(console, table, work_slot, false);
    console.set_cursor(below_top_row + 1, 1);
    console.write_text(plus_below);
    write_fraction(console, table, divisor_slot, remainder_list, below_top_row,
                   console.cursor_column());
  } else {
    write_in_line(console, table, divisor_slot, remainder_list);
  }
}

}  // namespace

void show_division_result(Console& console, PolynomialTable& table, int divisor_slot,
                          const std::string& quotient_list, const std::string& remainder_list,
                          bool remainder_is_zero) {
  console.set_cursor(header_row, 1);
  console.write_text("The quotient is:");
  console.end_line();
  if (remainder_is_zero) {
    console.set_cursor(first_result_row, 1);
    write_polynomial(console, table, work_slot, false);
    return;
  }
  write_with_fraction(console, table, divisor_slot, remainder_list);
  text_to_coefficients(table, work_slot, quotient_list);
}

bool fits_above_row_22(const Slot& slot) {
  const Spot after = spot_after(pieces_of(slot), {first_result_row, 1});
  return after.row < store_row || (after.row == store_row && after.column == 1);
}

}  // namespace tarvesto
