/*
 * Turns comma-separated lists into polynomials and polynomials back into lists, and compares both
 * with tables of cases. Lists and tables run from the leading coefficient to the constant, while a
 * polynomial is addressed by power, so the loops here convert one order into the other. The last
 * test chains both directions and expects the same text after a second writing.
 */
#include "poly/coefficient_list.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

namespace tarvesto {
namespace {

/// The coefficients from the leading one down to the constant.
std::vector<Real> leading_first(const Polynomial& polynomial) {
  std::vector<Real> result;
  for (int power = polynomial.degree; power >= 0; --power) {
    result.push_back(polynomial.at_power(power));
  }
  return result;
}

struct ListCase {
  const char* list;
  int degree;
  std::vector<Real> coefficients;

  // Without this overload GoogleTest would print the raw bytes of the struct; the quotes keep the
  // empty list visible in a failure message.
  friend void PrintTo(const ListCase& c, std::ostream* out) { *out << '"' << c.list << '"'; }
};

class TextToCoefficientsTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(TextToCoefficientsTest, StoresDegreeFromCommasAndFieldsLeadingFirst) {
  const ListCase& c = GetParam();
  const Polynomial polynomial = text_to_coefficients(c.list);
  EXPECT_EQ(polynomial.degree, c.degree);
  EXPECT_EQ(leading_first(polynomial), c.coefficients);
}

// The degree is the number of commas, whatever the fields hold: "1,2," has two commas and so
// degree 2, with the empty last field read as 0. A lone minus also reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Lists, TextToCoefficientsTest,
    ::testing::Values(ListCase{"1,-2,0,3.5", 3, {1, -2, 0, 3.5L}}, ListCase{"5", 0, {5}},
                      ListCase{"", 0, {0}}, ListCase{"0", 0, {0}}, ListCase{"0,5", 1, {0, 5}},
                      ListCase{"1,2,", 2, {1, 2, 0}}, ListCase{"-,3", 1, {0, 3}},
                      ListCase{"0,0", 1, {0, 0}}, ListCase{",", 1, {0, 0}},
                      ListCase{"-.5,0.", 1, {-0.5L, 0}},
                      ListCase{"1,2,3,4,5,6,7,8,9", 8, {1, 2, 3, 4, 5, 6, 7, 8, 9}}));

TEST(TextToCoefficientsTest, EmptyListsGiveAnEmptyPolynomialButZeroFieldsDoNot) {
  for (const char* list : {"", "0", "-", "0."}) {
    EXPECT_TRUE(is_empty(text_to_coefficients(list))) << list;
  }
  // One comma makes the degree 1, and that alone keeps an all-zero polynomial from counting as
  // empty.
  EXPECT_FALSE(is_empty(text_to_coefficients("0,0")));
}

TEST(TextToCoefficientsTest, GivesNoLetterAndZeroAboveTheDegree) {
  const Polynomial polynomial = text_to_coefficients("1,2");
  EXPECT_EQ(polynomial.degree, 1);
  // The array itself is stored highest power first, with the constant in index 8 and the
  // coefficient of x in index 7.
  const std::array<Real, coefficient_count> expected{0, 0, 0, 0, 0, 0, 0, 1, 2};
  EXPECT_EQ(polynomial.coefficients, expected);
}

struct TextCase {
  int degree;
  std::vector<Real> coefficients;  // leading first
  const char* list;

  friend void PrintTo(const TextCase& c, std::ostream* out) { *out << '"' << c.list << '"'; }
};

class CoefficientsToTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CoefficientsToTextTest, WritesFieldsWithoutBlanksSeparatedByCommas) {
  const TextCase& c = GetParam();
  Polynomial polynomial;
  polynomial.coefficients.fill(99);  // leftovers above the degree must not show
  polynomial.degree = c.degree;
  for (int power = c.degree; power >= 0; --power) {
    // The checked access throws if a case lists fewer than degree + 1 values. With degree 3, power
    // 3 reads index 0 and power 0 reads index 3.
    polynomial.at_power(power) = c.coefficients.at(c.degree - power);
  }
  EXPECT_EQ(coefficients_to_text(polynomial), c.list);
}

INSTANTIATE_TEST_SUITE_P(Polynomials, CoefficientsToTextTest,
                         ::testing::Values(TextCase{3, {1, -2, 0, 3.5L}, "1,-2,0,3.5"},
                                           TextCase{0, {7}, "7"}, TextCase{0, {0}, "0"},
                                           TextCase{0, {-0.0L}, "0"},
                                           TextCase{2, {0.5L, -0.25L, 100}, ".5,-.25,100"},
                                           TextCase{1, {1e20L, 1.5e-16L}, "1E+20,1.5E-16"},
                                           TextCase{2, {0, 0, 0}, "0,0,0"}));

TEST(CoefficientListTest, RoundTripKeepsFifteenDigits) {
  Polynomial polynomial;
  polynomial.degree = 2;
  polynomial.at_power(2) = 1.0L / 3;
  polynomial.at_power(1) = -4.0L / 3;
  polynomial.at_power(0) = 123456789012345.0L;
  const std::string list = coefficients_to_text(polynomial);
  EXPECT_EQ(list, ".333333333333333,-1.33333333333333,123456789012345");
  // Texts are compared, not values, because cutting 1/3 to fifteen digits already changes the
  // number.
  EXPECT_EQ(coefficients_to_text(text_to_coefficients(list)), list);
}

}  // namespace
}  // namespace tarvesto
