// The value at a point and its rounding bound, judged by exact rational
// arithmetic: the exact value must lie within the shown bound of the shown
// value, or within half a unit of its last digit where no bound is shown.
#include "ops/certain_bound_evaluation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "exact_value.h"
#include "support/polynomial_cases.h"

namespace tarvesto {
namespace {

using testing::exact;
using testing::exact_horner;
using testing::exact_text;
using testing::half_unit_of_fifteenth_digit;

enum class Bound { shown, not_shown };

struct EvaluationCase {
  const char* name;
  /// The coefficients, the leading one first.
  std::vector<long double> coefficients;
  long double x;
  Bound bound;
};

void PrintTo(const EvaluationCase& c, std::ostream* os) { *os << c.name; }

/// Empty when the exact value lies where the shown texts say; else why not.
std::string misplaced_value(const std::vector<long double>& coefficients, long double x,
                            const ShownEvaluation& shown) {
  const mpq_class truth = exact_horner(coefficients, x);
  const mpq_class value = exact_text(shown.value);
  const mpq_class off = abs(truth - value);
  const mpq_class allowed =
      shown.bound ? exact_text(*shown.bound) : half_unit_of_fifteenth_digit(value);
  if (off <= allowed) {
    return "";
  }
  return "shown " + shown.value + (shown.bound ? " within " + *shown.bound : "") + ", exactly " +
         std::to_string(truth.get_d()) + ", off by " + std::to_string(off.get_d());
}

class EvaluationTest : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(EvaluationTest, TheExactValueLiesWhereTheShownTextsSay) {
  const EvaluationCase& c = GetParam();
  const auto shown =
      shown_evaluation(evaluate_with_certain_bound(testing::leading_first(c.coefficients), c.x));
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(misplaced_value(c.coefficients, c.x, *shown), "");
  EXPECT_EQ(shown->bound.has_value(), c.bound == Bound::shown) << shown->bound.value_or("");
}

const long double third = 1.0L / 3;
const long double sqrt_2 = std::sqrt(2.0L);
/// (x - 1)^8 written out.
const std::vector<long double> eighth_power = {1, -8, 28, -56, 70, -56, 28, -8, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationTest,
    ::testing::Values(
        EvaluationCase{"ExactSmallWholeNumbers", {2, 1}, 2, Bound::not_shown},
        EvaluationCase{"ExactHalves", {1, -2, 0, 3.5L}, 2.5L, Bound::not_shown},
        EvaluationCase{"AConstant", {-7.25L}, 1e30L, Bound::not_shown},
        EvaluationCase{"AnExactZeroShowsNoBound", {1, 0, -1}, 1, Bound::not_shown},
        EvaluationCase{"TheZeroPolynomial", {0}, 3, Bound::not_shown},
        EvaluationCase{
            "RoundedStepsFarBelowTheDigits", {third, third, third}, 0.1L, Bound::not_shown},
        EvaluationCase{"ADegree8PolynomialAwayFromItsRoot", eighth_power, 3, Bound::not_shown},
        EvaluationCase{"CancellationNearAnEightfoldRoot", eighth_power, 1.0001L, Bound::shown},
        EvaluationCase{"CancellationAtARootOfTwo", {1, 0, -2}, sqrt_2, Bound::shown},
        EvaluationCase{"CancellationOfLargeTerms", {1, -1e20L}, 1e20L + 1, Bound::not_shown},
        EvaluationCase{"ANearlyCancellingSumOfThirds", {third, -1}, 3, Bound::shown},
        // Exact products: only the sum that drops 1E-25 loses anything.
        EvaluationCase{"ASumLosesASmallTermBeforeCancelling", {1, 1e-25L, -1}, 1, Bound::shown},
        EvaluationCase{"AProductBelowTheSubnormals", {1, 0, 0}, 1e-2500L, Bound::shown},
        // 15 digits claim more than a subnormal holds: the spacing of the
        // subnormals is shown, although the value itself is exact.
        EvaluationCase{"ASubnormalValue", {1, 0}, 4 * LDBL_TRUE_MIN, Bound::shown},
        EvaluationCase{
            "AnExactProductFarBelowOne", {0x1p-8000L, 0}, 0x1p-8000L, Bound::not_shown}));

TEST(EvaluationTest, AValueOrABoundOutOfRangeIsNotShown) {
  EXPECT_FALSE(
      shown_evaluation(evaluate_with_certain_bound(testing::leading_first({1, 0, 0}), 1e3000L))
          .has_value());
  EXPECT_FALSE(
      shown_evaluation(evaluate_with_certain_bound(testing::leading_first({LDBL_MAX, LDBL_MAX}), 1))
          .has_value());
  EXPECT_FALSE(shown_evaluation({LDBL_MAX, LDBL_MAX}).has_value());
  EXPECT_TRUE(
      shown_evaluation(evaluate_with_certain_bound(testing::leading_first({1, 0, 0}), 1e2000L))
          .has_value());
}

/// Random polynomials with coefficients of mixed signs and sizes, at
/// points near 1 where terms cancel and far from it where they grow.
TEST(EvaluationTest, RandomPolynomialsAreNeverShownWrong) {
  std::mt19937_64 random(29);
  std::uniform_int_distribution<int> degree_of(0, 8);
  std::uniform_real_distribution<long double> unit(-1, 1);
  std::uniform_int_distribution<int> scale_of(-40, 40);
  int bounds_shown = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<long double> coefficients(static_cast<std::size_t>(degree_of(random)) + 1);
    for (long double& coefficient : coefficients) {
      coefficient = std::ldexp(unit(random), scale_of(random) / 8);
    }
    const long double x = trial % 2 == 0 ? 1 + unit(random) / 1000 : std::ldexp(unit(random), 20);
    const auto shown =
        shown_evaluation(evaluate_with_certain_bound(testing::leading_first(coefficients), x));
    ASSERT_TRUE(shown.has_value()) << trial;
    ASSERT_EQ(misplaced_value(coefficients, x, *shown), "") << "trial " << trial;
    bounds_shown += shown->bound ? 1 : 0;
  }
  // Both sides of the rule were reached, so the property saw each.
  EXPECT_GT(bounds_shown, 0);
  EXPECT_LT(bounds_shown, 3000);
}

}  // namespace
}  // namespace tarvesto
