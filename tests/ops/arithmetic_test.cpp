// Sums, differences and products of polynomials as values, apart from any
// screen.
#include <gtest/gtest.h>

#include <cmath>

#include "command_fixture.h"
#include "ops/add_subtract.h"
#include "ops/multiply.h"

namespace tarvesto {
namespace {

using testing::expect_same_polynomial;
using testing::polynomial;

// Lists run from the highest power down, so 1,0,1 is x^2 + 1. The difference is the first less the
// second.
struct CombineCase {
  const char* name;
  const char* first;
  const char* second;
  const char* sum;
  const char* difference;
};

void PrintTo(const CombineCase& c, std::ostream* os) { *os << c.name; }

class SumAndDifferenceTest : public ::testing::TestWithParam<CombineCase> {};

// The comparison is exact and includes the degree, so a result with the right values but a trimmed
// leading zero fails.
TEST_P(SumAndDifferenceTest, CombineTermByTermWithTheLargerDegree) {
  const CombineCase& c = GetParam();
  expect_same_polynomial(sum_of(polynomial(c.first), polynomial(c.second)), polynomial(c.sum));
  expect_same_polynomial(difference_of(polynomial(c.first), polynomial(c.second)),
                         polynomial(c.difference));
}

// The degree is the larger of the two even where the leading terms cancel: 1,0,1 less 1,1,0 gives
// 0,-1,1, still of degree 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SumAndDifferenceTest,
    ::testing::Values(
        CombineCase{"SameDegree", "1,0,1", "1,-1,0", "2,-1,1", "0,1,1"},
        CombineCase{"LeadingTermsCancelKeepingTheDegree", "1,0,1", "1,1,0", "2,1,1", "0,-1,1"},
        CombineCase{"SecondOfHigherDegree", "2,1", "1,0,0,3,0,0", "1,0,0,3,2,1", "-1,0,0,-3,2,1"},
        CombineCase{"FirstOfHigherDegree", "1,0,0,3,0,0", "2,1", "1,0,0,3,2,1", "1,0,0,3,-2,-1"},
        CombineCase{"DegreeFiveAndAbove", "2,0,0,0,0,1", "1,0,0,0,0,0", "3,0,0,0,0,1",
                    "1,0,0,0,0,1"},
        CombineCase{"ItselfDoublesOrCancels", "1.5,-2,0.25", "1.5,-2,0.25", "3,-4,.5", "0,0,0"},
        CombineCase{"ZeroFirst", "0", "4,-3", "4,-3", "-4,3"},
        CombineCase{"ZeroSecond", "4,-3", "0", "4,-3", "4,-3"},
        CombineCase{"EqualConstantsGiveAnEmptyDifference", "5", "5", "10", "0"},
        CombineCase{"FullDegree", "1,2,3,4,5,6,7,8,9", "9,8,7,6,5,4,3,2,1",
                    "10,10,10,10,10,10,10,10,10", "-8,-6,-4,-2,0,2,4,6,8"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The 99 at x^2 is above the first operand's degree of 1 but within the result's degree of 2, so
// reading it would give 100 where 1 is due. The entries at x^5 and x^8 lie above both degrees and
// must come out as 0.
TEST(SumAndDifferenceValueTest, LeftoversAboveAnOperandsDegreeAreNeverRead) {
  Polynomial first = polynomial("2,1");
  Polynomial second = polynomial("1,0,0");
  first.at_power(8) = 99;  // stale entries that are not part of either polynomial
  first.at_power(2) = 99;
  second.at_power(5) = 77;
  expect_same_polynomial(sum_of(first, second), polynomial("1,2,1"));
  expect_same_polynomial(difference_of(first, second), polynomial("-1,2,1"));
}

struct ProductCase {
  const char* name;
  const char* first;
  const char* second;
  const char* product;
};

void PrintTo(const ProductCase& c, std::ostream* os) { *os << c.name; }

class ProductTest : public ::testing::TestWithParam<ProductCase> {};

// Both orders of the operands must agree exactly, which holds because these small coefficients
// multiply and add without rounding.
TEST_P(ProductTest, DegreesAddAndTermsConvolve) {
  const ProductCase& c = GetParam();
  expect_same_polynomial(product_of(polynomial(c.first), polynomial(c.second)),
                         polynomial(c.product));
  expect_same_polynomial(product_of(polynomial(c.second), polynomial(c.first)),
                         polynomial(c.product));
}

// Degrees add even when leading coefficients are zero: 0,1,1 times 1,1 has degree 2 + 1 = 3 and
// gives 0,1,2,1. Degrees 4 and 4 reach the maximum of 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductTest,
    ::testing::Values(ProductCase{"SquareOfABinomial", "1,1", "1,1", "1,2,1"},
                      ProductCase{"ConstantScales", "3", "1,-2,0,0.5", "3,-6,0,1.5"},
                      ProductCase{"ZeroKeepsTheOtherDegree", "0", "1,2,3", "0,0,0"},
                      ProductCase{"LeadingZeroCountsInTheDegree", "0,1,1", "1,1", "0,1,2,1"},
                      ProductCase{"DegreesFourAndFour", "1,0,0,0,1", "1,0,0,0,-1",
                                  "1,0,0,0,0,0,0,0,-1"},
                      ProductCase{"NegativeTerms", "1,-1", "1,1,1", "1,0,0,-1"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The x^2 term is 1 + 2^64 - 2^64 added in the order of increasing power of
// the first operand: 1 + 2^64 rounds to 2^64 (a tie, to even), so the term is
// 0; any other order gives 1.
TEST(ProductValueTest, TermsAreAddedInOrderOfTheFirstOperandsPower) {
  // The result relies on a significand of 64 bits, as in the 80-bit long double; a wider one would
  // hold 1 + 2^64 exactly and give 1.
  const Real two_32 = std::ldexp(1.0L, 32);
  Polynomial first;  // 1 + 2^32 x - 2^32 x^2
  first.degree = 2;
  first.at_power(0) = 1;
  first.at_power(1) = two_32;
  first.at_power(2) = -two_32;
  Polynomial second;  // 2^32 + 2^32 x + x^2
  second.degree = 2;
  second.at_power(0) = two_32;
  second.at_power(1) = two_32;
  second.at_power(2) = 1;
  // The operands cannot be swapped here: starting from the other one's lowest power adds -2^64,
  // 2^64 and then 1, which gives 1.
  EXPECT_EQ(product_of(first, second).at_power(2), 0);
}

// A leak from x^7 of the first operand would show as 10 at x^7, and one from x^3 of the second as
// 5 at x^3 and x^4. These are above the product's degree of 1, so the check of all nine
// coefficients is what would catch them.
TEST(ProductValueTest, StaleEntriesAboveTheDegreesDoNotLeakIntoTheProduct) {
  Polynomial first = polynomial("1,1");
  first.at_power(7) = 5;
  Polynomial second = polynomial("2");
  second.at_power(3) = 5;
  expect_same_polynomial(product_of(first, second), polynomial("2,2"));
}

}  // namespace
}  // namespace tarvesto
