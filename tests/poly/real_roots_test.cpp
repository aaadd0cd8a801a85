#include "poly/real_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "poly/bounded_evaluation.h"
#include "support/wide_evaluation.h"

namespace tarvesto {
namespace {

using testing::extended_rounding_bound;
using testing::wide_abs;
using testing::wide_sign;
using testing::wide_value;
using testing::Wide;

Polynomial leading_first(const std::vector<Real>& coefficients) {
  Polynomial polynomial;
  polynomial.degree = static_cast<int>(coefficients.size()) - 1;
  for (std::size_t i = 0; i < coefficients.size(); ++i) {
    polynomial.at_power(polynomial.degree - static_cast<int>(i)) = coefficients[i];
  }
  return polynomial;
}

/// The product of (x - root) over the roots, times the scale.
Polynomial with_roots(const std::vector<Real>& roots, Real scale = 1) {
  Polynomial polynomial;
  polynomial.at_power(0) = scale;
  for (const Real root : roots) {
    ++polynomial.degree;
    for (int power = polynomial.degree; power >= 0; --power) {
      const Real lower = power > 0 ? polynomial.at_power(power - 1) : 0;
      polynomial.at_power(power) = lower - root * polynomial.at_power(power);
    }
  }
  return polynomial;
}

struct RootsCase {
  std::string name;
  Polynomial polynomial;
  /// The distinct real roots and turning points, ascending, as known from
  /// how the polynomial was made; without turning points, the roots are
  /// all simple and real, so one turning point lies between each two.
  std::vector<Real> roots;
  std::vector<Real> turns;
  bool turns_between_roots = false;

  friend void PrintTo(const RootsCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<RootsCase> roots_cases() {
  const Real third = std::sqrt(1.0L / 3);
  Polynomial leading_zeros = leading_first({0, 0, 0, 1, 0, -4});
  const std::vector<Real> none;
  return {
      {"constant", leading_first({5}), none, none},
      {"no_real_root", leading_first({1, 0, 1}), none, {0}},
      {"one_root", leading_first({2, -3}), {1.5L}, none},
      {"double_root", leading_first({1, -2, 1}), {1}, {1}},
      {"triple_root", with_roots({1, 1, 1}), {1}, {1}},
      {"flat_at_zero", leading_first({1, 0, 0, 0}), {0}, {0}},
      {"two_double_roots", leading_first({1, 0, -2, 0, 1}), {-1, 1}, {-1, 0, 1}},
      {"eight_roots", with_roots({1, 2, 3, 4, 5, 6, 7, 8}), {1, 2, 3, 4, 5, 6, 7, 8}, none, true},
      {"eight_symmetric_roots", with_roots({-4, -3, -2, -1, 1, 2, 3, 4}),
       {-4, -3, -2, -1, 1, 2, 3, 4}, none, true},
      {"degree_eight_no_root", leading_first({1, 0, 0, 0, 0, 0, 0, 0, 1}), none, {0}},
      {"roots_far_apart", with_roots({-3, 1e-6L, 1e6L}), {-3, 1e-6L, 1e6L}, none, true},
      {"roots_at_range_ends", with_roots({-1e2000L, 1e-2000L}), {-1e2000L, 1e-2000L}, none, true},
      {"huge_coefficients", leading_first({1e4931L, 0, -1e4931L, 0}), {-1, 0, 1},
       {-third, third}},
      {"tiny_coefficients", leading_first({1e-4930L, 0, -4e-4930L}), {-2, 2}, {0}},
      // Subnormal coefficients keep few digits: the root is their ratio.
      {"subnormal_coefficients", leading_first({4e-4945L, -8e-4945L}), {8e-4945L / 4e-4945L}, none},
      {"coefficients_apart", leading_first({1e-4900L, 1, 0}), {-1e4900L, 0}, {-5e4899L}},
      {"leading_zeros_stored", leading_zeros, {-2, 2}, {0}},
  };
}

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

class RealRootsTest : public ::testing::TestWithParam<RootsCase> {};

TEST_P(RealRootsTest, FindsEveryRootAndTurningPoint) {
  const RootsCase& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(Table, RealRootsTest, ::testing::ValuesIn(roots_cases()),
                         [](const ::testing::TestParamInfo<RootsCase>& param_info) {
                           return param_info.param.name;
                         });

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
      const BoundedValue computed = horner_with_rounding_bound(polynomial, x);
      const Wide error = wide_abs(static_cast<Wide>(computed.value) - wide_value(polynomial, x));
      ASSERT_LE(error, static_cast<Wide>(computed.error_bound)) << static_cast<double>(x);
    }
  }
  EXPECT_EQ(sign_beyond_rounding(horner_with_rounding_bound(polynomials[0], 1)), 0);
  EXPECT_EQ(sign_beyond_rounding(horner_with_rounding_bound(polynomials[0], 3)), 1);
}

}  // namespace
}  // namespace tarvesto
