// Long division as values: quotient and remainder, divisors with leading
// zeros, the quotient's 15 digits over the whole range, results out of range.
#include "ops/divide.h"

#include <gtest/gtest.h>

#include <limits>

#include "command_fixture.h"
#include "console/number_text.h"
#include "poly/coefficient_list.h"

namespace tarvesto {
namespace {

using testing::expect_same_polynomial;
using testing::polynomial;

// Tests divide on plain values, without a screen or a table. The case table compares quotient,
// remainder and the zero-remainder flag for small divisions; later tests set coefficients directly
// to reach the ends of the Real range. Two precisions meet here: the elimination works with the
// full quotient coefficient, while the coefficient handed back has the value of its 15 shown
// digits. That is why a quotient can be rounded while its remainder is exactly zero. The in_range
// flag tells whether the results stayed finite.
struct DivisionCase {
  const char* name;
  const char* dividend;
  const char* divisor;
  const char* quotient;
  const char* remainder;
  bool remainder_is_zero;
};

void PrintTo(const DivisionCase& c, std::ostream* os) { *os << c.name; }

class DivisionTest : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(DivisionTest, GivesQuotientAndRemainder) {
  const DivisionCase& c = GetParam();
  Polynomial dividend = polynomial(c.dividend);
  for (int power = max_degree; power > dividend.degree; --power) {
    dividend.at_power(power) = 9;  // stale entries above the degree must not show
  }
  const DivisionOutcome outcome = divide(dividend, polynomial(c.divisor));
  expect_same_polynomial(outcome.quotient, polynomial(c.quotient));
  // Comparing text also fixes the number of entries: 5 divided by x^2 + 1 must leave 0,5, with the
  // leading zero kept.
  EXPECT_EQ(coefficients_to_text(outcome.remainder), c.remainder);
  // Checked apart from the text, because a zero remainder may have several entries, such as 0,0 in
  // the ByItself case.
  EXPECT_EQ(outcome.remainder_is_zero, c.remainder_is_zero);
  EXPECT_TRUE(outcome.in_range);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DivisionTest,
    ::testing::Values(
        DivisionCase{"RemainderTwo", "1,0,1", "1,-1", "1,1", "2", false},
        DivisionCase{"Exact", "1,0,-1", "1,-1", "1,1", "0", true},
        DivisionCase{"RemainderOfDegreeOne", "1,0,0,0", "1,0,1", "1,0", "-1,0", false},
        DivisionCase{"ByAConstantHasNoRemainder", "2,4", "2", "1,2", "0", true},
        DivisionCase{"LowerDegreeDividend", "5", "1,0,1", "", "0,5", false},
        DivisionCase{"MissingPowersReadAsZero", "7", "1,0,0,1", "", "0,0,7", false},
        DivisionCase{"ByItself", "3,2,1", "3,2,1", "1", "0,0", true},
        DivisionCase{"HalvesAndNegatives", "1,0,0", "-2,1", "-.5,-.25", ".25", false},
        DivisionCase{"FifteenDigitQuotient", "1,1", "3,3", ".333333333333333", "0", true},
        DivisionCase{"RoundingLeavesATinyRemainder", "1,1", "41,41", ".024390243902439",
                     "5.42101086242752E-20", false},
        DivisionCase{"LeadingZeroOfTheDividendStays", "0,1,1", "1,1", "0,1", "0", true},
        DivisionCase{"DivisorLeadingZeroIsPassedOver", "1,0,1", "0,1,-1", "1,1", "2", false},
        DivisionCase{"DivisorOfTrueDegreeZero", "4,2", "0,0,2", "2,1", "0", true},
        DivisionCase{"DivisorTrueDegreeAboveTheDividends", "3", "0,0,1,1", "", "3", false},
        DivisionCase{"DegreeEightByAConstant", "1,2,3,4,5,6,7,8,9", "0.5", "2,4,6,8,10,12,14,16,18",
                     "0", true}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The elimination uses the full-precision 1/3, so 1 - 3t is exactly 0 and
// the remainder is zero; the stored quotient is the value of its 15 digits.
TEST(DivisionValueTest, QuotientKeepsTheValueOfItsFifteenDigits) {
  const DivisionOutcome outcome = divide(polynomial("1,1"), polynomial("3,3"));
  EXPECT_TRUE(outcome.remainder_is_zero);
  EXPECT_EQ(outcome.quotient.at_power(0), text_to_number(".333333333333333"));
  // Shows that the two values really differ, so the equality above could not hold for an unrounded
  // quotient.
  EXPECT_NE(outcome.quotient.at_power(0), 1.0L / 3);
}

struct RangeCase {
  const char* name;
  Real dividend;
  Real divisor;
  // A positive number starts with a blank where a negative one has its minus sign.
  const char* quotient_text;

  friend void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }
};

class QuotientRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Far beyond what typed text may hold, the quotient still has the value of
// its 15 digits: neither the limit 2^127 nor 0 of the typed-text rules.
TEST_P(QuotientRangeTest, KeepsItsFifteenDigitsOverTheWholeRange) {
  const RangeCase& c = GetParam();
  Polynomial dividend;
  // Only power 0 is set on both sides, so the division is one constant by another and yields a
  // single quotient coefficient.
  dividend.at_power(0) = c.dividend;
  Polynomial divisor;
  divisor.at_power(0) = c.divisor;
  const DivisionOutcome outcome = divide(dividend, divisor);
  EXPECT_TRUE(outcome.in_range);
  const Real quotient = outcome.quotient.at_power(0);
  EXPECT_EQ(number_to_text(quotient), c.quotient_text);
  // The expected value is rounded from the same Real division, which ties the stored coefficient
  // to the digits shown as text.
  EXPECT_EQ(quotient, round_to_shown_digits(c.dividend / c.divisor));
  EXPECT_NE(quotient, 0);
}

// 1.1E+4932 lies just below the largest 80-bit long double, about 1.19E+4932. The two tiny
// quotients lie below the smallest normal one, about 3.36E-4932, and must still keep their digits.
INSTANTIATE_TEST_SUITE_P(
    Values, QuotientRangeTest,
    ::testing::Values(RangeCase{"AtTheTypedLimit", 1e4932L, 1, " 1E+4932"},
                      RangeCase{"AboveIt", 1.1e4932L, 1, " 1.1E+4932"},
                      RangeCase{"NegativeAboveIt", -1.1e4932L, 1, "-1.1E+4932"},
                      RangeCase{"TinyOfFifteenDigits", 1e-4934L, 3, " 3.33333333333333E-4935"},
                      RangeCase{"SubnormalTheTextReaderFlushes", 2e-4935L, 1, " 2E-4935"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(DivisionValueTest, ZeroDividendGivesZeroQuotientAndRemainder) {
  const DivisionOutcome outcome = divide(Polynomial{}, polynomial("1,1"));
  EXPECT_TRUE(is_empty(outcome.quotient));
  // The divisor is of degree 1, so the remainder has one entry even though nothing was divided.
  EXPECT_EQ(coefficients_to_text(outcome.remainder), "0");
  EXPECT_TRUE(outcome.remainder_is_zero);
}

TEST(TrueDegreeTest, IsTheHighestPowerWithANonZeroCoefficient) {
  // -1 stands for a polynomial without any non-zero coefficient. Negative zero compares equal to
  // zero, so "-0,0" belongs there too.
  const struct {
    const char* list;
    int degree;
  } cases[] = {{"0", -1},  {"0,0,0", -1}, {"-0,0", -1},    {"5", 0},
               {"0,5", 0}, {"3,0", 1},    {"0,0,1,0,0", 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(true_degree(polynomial(c.list)), c.degree) << c.list;
  }
}

constexpr Real largest = std::numeric_limits<Real>::max();

TEST(DivisionValueTest, NonFiniteQuotientOrRemainderIsOutOfRange) {
  // QuotientOverflows fails at largest / 0.5. In RemainderOverflows the quotient 1 / 1e-4000 is
  // still finite, but multiplying it by the constant largest is not. InRange leaves the remainder
  // -largest, which is finite.
  const struct {
    const char* name;
    Real dividend_lead;
    Real divisor_lead;
    Real divisor_constant;
  } cases[] = {{"QuotientOverflows", largest, 0.5L, 1},
               {"RemainderOverflows", 1, 1e-4000L, largest},
               {"InRange", largest, 1, 1}};
  for (const auto& c : cases) {
    // The lists fix both degrees at 1; the coefficients are replaced afterwards.
    Polynomial dividend = polynomial("1,0");
    dividend.at_power(1) = c.dividend_lead;
    Polynomial divisor = polynomial("1,1");
    divisor.at_power(1) = c.divisor_lead;
    divisor.at_power(0) = c.divisor_constant;
    const DivisionOutcome outcome = divide(dividend, divisor);
    // The expectation hangs on the case name, so renaming "InRange" would turn that case into a
    // failure.
    EXPECT_EQ(outcome.in_range, std::string(c.name) == "InRange") << c.name;
  }
}

}  // namespace
}  // namespace tarvesto
