#include "poly/real_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "poly/running_bound_evaluation.h"
#include "support/polynomial_cases.h"
#include "support/wide_evaluation.h"

namespace tarvesto {
namespace {

using testing::extended_rounding_bound;
using testing::leading_first;
using testing::polynomial_cases;
using testing::PolynomialCase;
using testing::Wide;
using testing::wide_abs;
using testing::wide_sign;
using testing::wide_value;
using testing::with_roots;

/// Whether the listed values are the known ones, each to a relative 1e-13
/// (the subnormal case's coefficients are themselves that far off).
void expect_close(const std::vector<Real>& listed, const std::vector<Real>& known,
                  const std::string& what) {
  ASSERT_EQ(listed.size(), known.size()) << what;
  for (std::size_t i = 0; i < known.size(); ++i) {
    const Real tolerance = 1e-13L * std::fabs(known[i]) + 1e-300L;
    EXPECT_LE(std::fabs(listed[i] - known[i]), tolerance) << what << " " << i;
  }
}

/// A listed root is where f changes sign between its neighbours, or where
/// f is zero within the rounding of an evaluation (a double root), as
/// worked out here in binary128.
void expect_sign_change_or_zero(const Polynomial& polynomial, const std::vector<Real>& roots,
                                const std::string& what) {
  const Real infinity = std::numeric_limits<Real>::infinity();
  for (const Real root : roots) {
    const Wide below = wide_value(polynomial, std::nextafter(root, -infinity));
    const Wide above = wide_value(polynomial, std::nextafter(root, infinity));
    const bool changes = wide_sign(below) * wide_sign(above) <= 0;
    const bool zero = wide_abs(wide_value(polynomial, root)) <=
                      extended_rounding_bound(polynomial, static_cast<Wide>(root));
    EXPECT_TRUE(changes || zero) << what << " at " << static_cast<double>(root);
  }
}

class RealRootsTest : public ::testing::TestWithParam<PolynomialCase> {};

TEST_P(RealRootsTest, FindsEveryRootAndTurningPoint) {
  const PolynomialCase& c = GetParam();
  const std::vector<Real> roots = real_roots(c.polynomial);
  const std::vector<Real> turns = turning_points(c.polynomial);
  expect_close(roots, c.roots, "root");
  if (!c.turns_between_roots) {
    expect_close(turns, c.turns, "turning point");
  } else {
    ASSERT_EQ(turns.size() + 1, roots.size());
    for (std::size_t i = 0; i < turns.size(); ++i) {
      EXPECT_TRUE(roots[i] < turns[i] && turns[i] < roots[i + 1]) << i;
    }
  }
  expect_sign_change_or_zero(c.polynomial, roots, "root");
  expect_sign_change_or_zero(derivative_of(c.polynomial), turns, "turning point");
}

INSTANTIATE_TEST_SUITE_P(Table, RealRootsTest, ::testing::ValuesIn(polynomial_cases()),
                         [](const ::testing::TestParamInfo<PolynomialCase>& param_info) {
                           return param_info.param.name;
                         });

TEST(RealRootsTest, TellsOfRootsBeyondTheLargestNumber) {
  for (const PolynomialCase& c : polynomial_cases()) {
    EXPECT_EQ(has_roots_beyond_range(c.polynomial), c.name == "root_beyond_range") << c.name;
  }
  // x^2 - 1E+4932 x has its second root at 1E+4932, just within the range;
  // -1E-4940 x^3 + 1E+4931 x has roots near 3E+4935 on both sides, and
  // 1E-4000 x^2 + 1E+1000 x one at -1E+5000.
  EXPECT_FALSE(has_roots_beyond_range(leading_first({1, -1e4932L, 0})));
  EXPECT_TRUE(has_roots_beyond_range(leading_first({-1e-4940L, 0, 1e4931L, 0})));
  EXPECT_TRUE(has_roots_beyond_range(leading_first({1e-4000L, 1e1000L, 0})));
  EXPECT_EQ(real_roots(leading_first({1e-4000L, 1e1000L, 0})), std::vector<Real>{0});
}

TEST(RealRootsTest, TheZeroPolynomialHasNone) {
  Polynomial zero;
  zero.degree = 3;
  EXPECT_TRUE(real_roots(zero).empty());
  EXPECT_TRUE(turning_points(zero).empty());
}

TEST(BoundedEvaluationTest, TheExactValueLiesWithinTheBound) {
  // (x - 1)^8 expanded cancels badly near 1: the bound must still hold
  // there, and stay tight enough that a value far from zero has a sign.
  const std::vector<Polynomial> polynomials = {
      with_roots({1, 1, 1, 1, 1, 1, 1, 1}),
      with_roots({-3, 1e-6L, 1e6L}),
      leading_first({1e4000L, -3, 1e-4000L}),
  };
  for (const Polynomial& polynomial : polynomials) {
    for (int step = -400; step <= 400; ++step) {
      const Real x = 1 + static_cast<Real>(step) / 1024 + static_cast<Real>(step) * 1e-19L;
      const BoundedValue computed = horner_with_running_bound(polynomial, x);
      const Wide error = wide_abs(static_cast<Wide>(computed.value) - wide_value(polynomial, x));
      ASSERT_LE(error, static_cast<Wide>(computed.error_bound)) << static_cast<double>(x);
    }
  }
  EXPECT_EQ(sign_beyond_rounding(horner_with_running_bound(polynomials[0], 1)), 0);
  EXPECT_EQ(sign_beyond_rounding(horner_with_running_bound(polynomials[0], 3)), 1);
}

}  // namespace
}  // namespace tarvesto
