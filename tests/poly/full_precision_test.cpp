// A polynomial written at full precision: the list in the table file's
// spelling, the polynomial in x, and every coefficient reading back bit for
// bit.
#include "poly/full_precision.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "support/polynomial_cases.h"

namespace tarvesto {
namespace {

struct FullCase {
  const char* name;
  std::vector<long double> coefficients;
  const char* list;
  const char* in_x;
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

class FullPrecisionTest : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullPrecisionTest, WritesTheListAndThePolynomialInX) {
  const FullCase& c = GetParam();
  EXPECT_EQ(full_coefficient_list(testing::leading_first(c.coefficients)), c.list);
  EXPECT_EQ(full_polynomial_in_x(testing::leading_first(c.coefficients)), c.in_x);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullPrecisionTest,
    ::testing::Values(
        FullCase{"TheWorkedExample", {1, -2, 0, 3.5L}, "1,-2,0,3.5", "x^3 - 2*x^2 + 3.5"},
        FullCase{"UnitCoefficientsAreHiddenBeforeX", {-1, 1, -1}, "-1,1,-1", "-x^2 + x - 1"},
        FullCase{"LeadingZerosStayInTheList", {0, 0, 5, 0}, "0,0,5,0", "5*x"},
        FullCase{"AllZero", {0, -0.0L}, "0,-0", "0"}, FullCase{"TheEmptyPolynomial", {0}, "0", "0"},
        FullCase{
            "AThirdInFull", {1.0L / 3, 0}, "0.33333333333333333334,0", "0.33333333333333333334*x"},
        FullCase{"LargeAndSmallInExponentForm",
                 {1e20L, -2.5e-10L},
                 "1e+20,-2.5e-10",
                 "1e+20*x - 2.5e-10"},
        FullCase{"TheSmallestSubnormal", {LDBL_TRUE_MIN}, "4e-4951", "4e-4951"}));

/// Random bit patterns over the whole range: each coefficient of the list
/// reads back as the same value, bit for bit.
TEST(FullPrecisionTest, EveryCoefficientReadsBackBitForBit) {
  std::mt19937_64 random(29);
  std::uniform_int_distribution<int> exponent_of(-16440, 16380);
  for (int trial = 0; trial < 20000; ++trial) {
    const auto significand = static_cast<long double>(random() | (1ULL << 63U));
    long double value = std::ldexp(significand, exponent_of(random) - 63);
    value = trial % 2 == 0 ? value : -value;
    const std::string text = full_coefficient_list(testing::leading_first({value}));
    const long double back = std::strtold(text.c_str(), nullptr);
    ASSERT_EQ(std::memcmp(&back, &value, 10), 0) << text;
  }
}

}  // namespace
}  // namespace tarvesto
