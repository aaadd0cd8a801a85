/*
 * Builds polynomials and named slots from short coefficient lists and checks the text pieces they
 * are shown as. Most cases join the pieces into one string, while one test looks at the division
 * itself, since a piece is the unit that must fit into a screen row. The last test sends the
 * pieces through a console to see where they land and where the cursor stops.
 */
#include "poly/display.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "console/screen_text.h"

namespace tarvesto {
namespace {

Polynomial make_polynomial(std::vector<Real> leading_first) {
  Polynomial polynomial;
  // Needs at least one value, since an empty list would give degree -1. Four values give degree 3,
  // with the first stored at power 3.
  polynomial.degree = static_cast<int>(leading_first.size()) - 1;
  for (std::size_t i = 0; i < leading_first.size(); ++i) {
    polynomial.at_power(polynomial.degree - static_cast<int>(i)) = leading_first[i];
  }
  return polynomial;
}

Slot make_slot(std::vector<Real> leading_first, char letter = 'f') {
  return {make_polynomial(std::move(leading_first)), letter};
}

// A template so that the same helper serves a bare Polynomial and a Slot, which adds its name in
// front.
template <typename Written>
std::string joined(const Written& written) {
  std::string text;
  for (const auto& piece : polynomial_pieces(written)) {
    text += piece;
  }
  return text;
}

struct DisplayCase {
  std::vector<Real> coefficients;
  std::string terms;

  friend void PrintTo(const DisplayCase& c, std::ostream* out) { *out << '"' << c.terms << '"'; }
};

class DisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTest, WritesTermsConventionally) {
  EXPECT_EQ(joined(make_polynomial(GetParam().coefficients)), GetParam().terms);
}

// Digits past the fifth decimal are cut, not rounded: 2.999999 shows as 2.99999. A coefficient of
// 1 disappears before x but stays as a constant. When the leading coefficient is zero, the next
// term still gets its separator, so {0, 5} gives " + 5".
INSTANTIATE_TEST_SUITE_P(
    Terms, DisplayTest,
    ::testing::Values(
        DisplayCase{{1, -2, 0, 3.5L}, "x^3 - 2x^2 + 3.5"}, DisplayCase{{-1, 0, 1}, "-x^2 + 1"},
        DisplayCase{{2.123456L, -1}, "2.12345x - 1"}, DisplayCase{{4, 1, -1}, "4x^2 + x - 1"},
        DisplayCase{{-0.25L, 3, 0.5L}, "-.25x^2 + 3x + .5"}, DisplayCase{{7}, "7"},
        DisplayCase{{-1}, "-1"}, DisplayCase{{1, 0}, "x"}, DisplayCase{{-1, 0}, "-x"},
        DisplayCase{{1, 1, 1}, "x^2 + x + 1"}, DisplayCase{{0, 1, -1, -1}, " + x^2 - x - 1"},
        DisplayCase{{0, 5}, " + 5"}, DisplayCase{{-2, -2, 0}, "-2x^2 - 2x"},
        DisplayCase{{2.999999L, 2.999999L}, "2.99999x + 2.99999"},
        DisplayCase{{0, 2.999999L, 0}, " + 2.99999x"}, DisplayCase{{1.23456L, 0}, "1.23456x"},
        DisplayCase{{1, 0, 0, 0, 0, 0, 0, 0, 0}, "x^8"},
        DisplayCase{{1.23456789012345678e17L, 0}, "1.23456E+17x"},
        DisplayCase{{1.25e-16L}, "1.25E-16"}, DisplayCase{{1e-30L, -0.0L}, "1E-30x"}));

TEST(DisplayNameTest, NameStandsBeforeTermsOfAStoredPolynomial) {
  EXPECT_EQ(joined(make_slot({1, -2, 0, 3.5L})), "f(x) = x^3 - 2x^2 + 3.5");
  EXPECT_EQ(joined(make_slot({0, 5})), "f(x) =  + 5");
  // Degree 2 makes this slot count as filled, so its name is written although no term follows.
  EXPECT_EQ(joined(make_slot({0, 0, 0}, 'g')), "g(x) = ");
}

TEST(DisplayNameTest, EmptySlotWritesNothingEvenWithName) {
  EXPECT_TRUE(polynomial_pieces(make_slot({0})).empty());
  EXPECT_TRUE(polynomial_pieces(make_polynomial({-0.0L})).empty());
}

TEST(DisplayPiecesTest, EachTermIsOnePieceAfterItsBlank) {
  const std::vector<std::string> expected = {"f", "(x) = ", "x^3", " ", "- 2x^2", " ", "+ 3.5"};
  EXPECT_EQ(polynomial_pieces(make_slot({1, -2, 0, 3.5L})), expected);
}

TEST(WritePolynomialTest, FitRuleAppliesToEachPieceAndCursorStaysAfterIt) {
  Screen screen;
  screen.clear();
  ScriptedKeyboard keyboard("");
  Console console(screen, keyboard);
  console.set_cursor(2, 65);
  write_polynomial(console, make_polynomial({-123456.125L, 654321.5L}));
  // The blank still fits in column 77, but "+ 654321.5" does not fit into
  // the rest of the row and starts the next one.
  EXPECT_EQ(row_text(screen, 2), std::string(64, ' ') + "-123456.125x");
  // The first term fills columns 65 to 76. After the blank in column 77 the ten characters of the
  // second would reach column 87, so they take columns 1 to 10 of row 3 and leave the cursor in
  // column 11.
  EXPECT_EQ(row_text(screen, 3), "+ 654321.5");
  EXPECT_EQ(console.cursor_row(), 3);
  EXPECT_EQ(console.cursor_column(), 11);
}

}  // namespace
}  // namespace tarvesto
