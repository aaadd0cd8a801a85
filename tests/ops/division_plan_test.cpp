// Where the planned pieces of a division result go, row and column.
#include "ops/division_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "command_fixture.h"

namespace tarvesto {

// Checks the plan of a division result before anything is drawn: the layout chosen, the row and
// column of selected pieces, the last row used and the row of the store prompt. Each case builds
// an outcome from coefficient lists, passes it to plan_division with a divisor named g, and looks
// pieces up by their text. This printer makes a wrong position readable in a failure message. It
// stands outside the unnamed namespace because argument-dependent lookup for Position searches
// tarvesto itself and would not find it inside.
void PrintTo(const Position& position, std::ostream* out) {
  *out << "row " << position.row << ", column " << position.column;
}

namespace {

using testing::polynomial;

/// A fraction line of the given length, in code page 437.
std::string line_of(int length) { return std::string(static_cast<std::size_t>(length), '\xc4'); }

/// Where a piece of the plan stands, if it is there.
std::optional<Position> place_of(const DivisionPlan& plan, const std::string& text) {
  // The first piece with the same text wins, so a case should name texts that occur once in its
  // plan.
  for (const PlacedPiece& piece : plan.pieces) {
    if (piece.text == text) {
      return piece.at;
    }
  }
  // An empty optional never equals a Position, so a missing piece fails the comparison instead of
  // passing unnoticed.
  return std::nullopt;
}

struct Expected {
  // Must match the piece exactly, blanks included: " + " and "+ " are different pieces.
  std::string text;
  Position at;
};

struct PlanCase {
  const char* name;
  const char* quotient;
  const char* remainder;
  const char* divisor;
  DivisionLayout layout;
  std::vector<Expected> pieces;  ///< some pieces and where they must stand
  int last_row;
  int store_row;

  friend void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }
};

class DivisionPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(DivisionPlanTest, PlacesEveryPieceAndTheStorePrompt) {
  const PlanCase& c = GetParam();
  DivisionOutcome outcome;
  outcome.quotient = polynomial(c.quotient);
  outcome.remainder = polynomial(c.remainder);
  // true_degree gives -1 when no coefficient is non-zero, so the flag follows from the remainder
  // list and cannot contradict it.
  outcome.remainder_is_zero = true_degree(outcome.remainder) < 0;
  const DivisionPlan plan = plan_division(outcome, Slot{polynomial(c.divisor), 'g'});
  EXPECT_EQ(plan.layout, c.layout);
  // The parentheses around Position{19, 1} keep the macro from splitting its argument at the
  // comma.
  EXPECT_EQ(place_of(plan, "The quotient is:"), (Position{19, 1}));
  for (const Expected& expected : c.pieces) {
    EXPECT_EQ(place_of(plan, expected.text), expected.at) << '"' << expected.text << '"';
  }
  EXPECT_EQ(plan.last_row, c.last_row);
  EXPECT_EQ(plan.store_row, c.store_row);
  EXPECT_EQ(plan.with_notice, c.layout != DivisionLayout::exact);
}

// Shown as text this takes 70 characters of an 80-column row, which leaves too little room for a
// fraction of seven characters beside it.
const char* const wide_quotient = "1.12345,2.12345,3.12345,4.12345,5.12345,6.12345";
// Nine terms do not fit in one row, so the quotient continues on row 21 and the fraction follows
// it in line.
const char* const long_quotient =
    "1.12345,2.12345,3.12345,4.12345,5.12345,6.12345,7.12345,8.12345,9.12345";

// A fraction line is two characters longer than the wider part: 7 for "x - 1", 9 for "x^5 + 2". In
// the in-line case, row 21 holds "+ 7.12345x^2" in columns 1 to 12, "+ 8.12345x" in 14 to 23 and
// "+ 9.12345" in 25 to 33, so "+ (x" starts at 35, "+ 2)" at 40 and "/ g(x)" at 45.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DivisionPlanTest,
    ::testing::Values(
        PlanCase{"Exact", "1,1", "0", "1,-1", DivisionLayout::exact, {{"x", {20, 1}}}, 20, 22},
        // x^2 + 1 over x - 1: the quotient and " + " in columns 1 to 8, the
        // line from column 9, the numerator centred at 10 + 4 / 2 = 12.
        PlanCase{"BesideWiderDenominator",
                 "1,1",
                 "2",
                 "1,-1",
                 DivisionLayout::beside,
                 {{" + ", {21, 6}}, {line_of(7), {21, 9}}, {"2", {20, 12}}, {"- 1", {22, 12}}},
                 22,
                 25},
        // x^3 over x^2 + 1: 6 + 5 / 2 = 8.5 gives column 8.
        PlanCase{"BesideHalfColumnToEven",
                 "1,0",
                 "-1,0",
                 "1,0,1",
                 DivisionLayout::beside,
                 {{"-x", {20, 8}}, {line_of(9), {21, 5}}, {"x^2", {22, 6}}},
                 22,
                 25},
        PlanCase{"BelowAQuotientThatFillsRow21",
                 wide_quotient,
                 "1,0,0,0,0,2",
                 "1,0,0,0,0,0,1",
                 DivisionLayout::below,
                 {{"1.12345x^5", {20, 1}},
                  {"+ ", {22, 1}},
                  {line_of(9), {22, 3}},
                  {"+ 2", {21, 8}},
                  {"+ 1", {23, 8}}},
                 23,
                 25},
        PlanCase{"InLineAfterALongQuotient",
                 long_quotient,
                 "1,2",
                 "1,1,1",
                 DivisionLayout::in_line,
                 {{"+ 7.12345x^2", {21, 1}},
                  {"+ (x", {21, 35}},
                  {"+ 2)", {21, 40}},
                  {"/ g(x)", {21, 45}}},
                 21,
                 25}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace tarvesto
