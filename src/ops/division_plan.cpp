#include "ops/division_plan.h"

#include <algorithm>
#include <string_view>

#include "console/real.h"
#include "ops/result_rows.h"
#include "poly/display.h"

namespace tarvesto {

namespace {

using Pieces = std::vector<std::string>;

/// The rows of the fraction beside the quotient: numerator, line (after the
/// quotient), denominator.
constexpr int beside_top_row = 20;
constexpr int beside_line_row = 21;
/// The first row of the fraction below the quotient.
constexpr int below_top_row = 21;
constexpr char line_character = static_cast<char>(196);
/// The plus before a fraction and the blank before its line, which starts
/// in the column after them.
constexpr std::string_view plus_beside = " +  ";
constexpr std::string_view plus_below = "+  ";

/// Whether the pieces written at the spot stay on its row, the cursor
/// included (the last character in column 79 at most).
bool stays_on_row(const Pieces& pieces, Position spot) {
  return position_after(pieces, spot).row == spot.row;
}

/// The columns that the pieces take on one row.
int width_of(const Pieces& pieces) { return position_after(pieces, {1, 1}).column - 1; }

/// Pieces with a text appended as one more piece.
Pieces with(Pieces pieces, std::string_view text) {
  pieces.emplace_back(text);
  return pieces;
}

/// The three polynomials of a fraction result, as they will be written.
struct Parts {
  Pieces quotient;
  Pieces numerator;
  Pieces denominator;
};

bool fits_beside(const Parts& parts) {
  const Position after = position_after(with(parts.quotient, plus_beside), {beside_line_row, 1});
  return after.row == beside_line_row &&
         stays_on_row(parts.numerator, {beside_top_row, after.column}) &&
         stays_on_row(parts.denominator, {beside_top_row + 2, after.column});
}

bool fits_below(const Parts& parts) {
  const Position after = position_after(parts.quotient, {first_result_row, 1});
  const bool quotient_fits =
      after.row == first_result_row || (after.row == first_result_row + 1 && after.column == 1);
  const int column = static_cast<int>(plus_below.size()) + 1;
  return quotient_fits && stays_on_row(parts.numerator, {below_top_row, column}) &&
         stays_on_row(parts.denominator, {below_top_row + 2, column});
}

/// Collects the placed pieces and the last row they reach.
class Planner {
 public:
  /// Places the pieces one after the other from the start by the layout
  /// rule and returns where the cursor would stand after them.
  Position flow(const Pieces& pieces, Position start) {
    const std::vector<Landing> landings = place_pieces(pieces, start);
    for (std::size_t index = 0; index < pieces.size(); ++index) {
      if (!pieces[index].empty()) {
        plan_.pieces.push_back({landings[index].first, pieces[index]});
        plan_.last_row = std::max(plan_.last_row, landings[index].last.row);
      }
    }
    return landings.empty() ? start : landings.back().after;
  }

  /// The numerator over the denominator from column x, the narrower centred,
  /// and the line between them.
  void fraction(const Parts& parts, int top_row, int x) {
    const int numerator_width = width_of(parts.numerator);
    const int denominator_width = width_of(parts.denominator);
    const int widest = std::max(numerator_width, denominator_width);
    flow(parts.numerator, {top_row, centred(x, widest, numerator_width)});
    flow({std::string(static_cast<std::size_t>(widest + 2), line_character)}, {top_row + 1, x - 1});
    flow(parts.denominator, {top_row + 2, centred(x, widest, denominator_width)});
  }

  DivisionPlan finish(DivisionLayout layout, bool with_notice) {
    plan_.layout = layout;
    plan_.with_notice = with_notice;
    plan_.store_row = store_row(plan_.last_row, with_notice);
    return std::move(plan_);
  }

 private:
  /// A part of the given width centred on the widest from column x; the
  /// widest itself stays at x.
  static int centred(int x, int widest, int width) {
    return round_half_even(x + static_cast<Real>(widest - width) / 2);
  }

  DivisionPlan plan_;
};

/// The polynomial's pieces in parentheses after the operator: the operator
/// and "(" go with its first term, ")" with its last, so that neither is
/// left alone at the end or the start of a row.
Pieces in_parentheses(std::string_view operator_text, const Polynomial& polynomial) {
  std::string opening = std::string(operator_text) + "(";
  const auto terms = polynomial_text(polynomial).terms;
  Pieces pieces;
  for (std::size_t index = 0; index < terms.size(); ++index) {
    if (index == 0) {
      for (const std::string& piece : terms.front()) {
        opening += piece;
      }
      pieces.push_back(opening);
    } else {
      pieces.insert(pieces.end(), terms[index].begin(), terms[index].end());
    }
  }
  if (pieces.empty()) {
    pieces.push_back(opening);
  }
  pieces.back() += ")";
  return pieces;
}

/// "quotient + (remainder) / g(x)", flowing from row 20.
void plan_in_line(Planner& planner, const DivisionOutcome& outcome, const Slot& divisor) {
  Pieces pieces = polynomial_pieces(outcome.quotient);
  pieces.emplace_back(" ");
  const Pieces numerator = in_parentheses("+ ", outcome.remainder);
  pieces.insert(pieces.end(), numerator.begin(), numerator.end());
  pieces.emplace_back(" ");
  if (divisor.letter != '\0') {
    pieces.push_back(std::string("/ ") + divisor.letter + "(x)");
  } else {
    const Pieces denominator = in_parentheses("/ ", divisor.polynomial);
    pieces.insert(pieces.end(), denominator.begin(), denominator.end());
  }
  planner.flow(pieces, {first_result_row, 1});
}

DivisionLayout plan_fraction(Planner& planner, const DivisionOutcome& outcome,
                             const Slot& divisor) {
  const Parts parts{polynomial_pieces(outcome.quotient), polynomial_pieces(outcome.remainder),
                    polynomial_pieces(divisor.polynomial)};
  if (fits_beside(parts)) {
    // The plus is placed without its last blank, where the line starts.
    const Position after = planner.flow(parts.quotient, {beside_line_row, 1});
    const int x = planner.flow({std::string(plus_beside.substr(0, 3))}, after).column + 1;
    planner.fraction(parts, beside_top_row, x);
    return DivisionLayout::beside;
  }
  if (fits_below(parts)) {
    planner.flow(parts.quotient, {first_result_row, 1});
    const int x =
        planner.flow({std::string(plus_below.substr(0, 2))}, {below_top_row + 1, 1}).column + 1;
    planner.fraction(parts, below_top_row, x);
    return DivisionLayout::below;
  }
  plan_in_line(planner, outcome, divisor);
  return DivisionLayout::in_line;
}

}  // namespace

DivisionPlan plan_division(const DivisionOutcome& outcome, const Slot& divisor) {
  Planner planner;
  planner.flow({"The quotient is:"}, {header_row, 1});
  if (outcome.remainder_is_zero) {
    planner.flow(polynomial_pieces(outcome.quotient), {first_result_row, 1});
    return planner.finish(DivisionLayout::exact, false);
  }
  const DivisionLayout layout = plan_fraction(planner, outcome, divisor);
  return planner.finish(layout, true);
}

}  // namespace tarvesto
