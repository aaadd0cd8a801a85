#include "support/polynomial_cases.h"

#include <cmath>

namespace tarvesto::testing {

Polynomial leading_first(const std::vector<Real>& coefficients) {
  Polynomial polynomial;
  polynomial.degree = static_cast<int>(coefficients.size()) - 1;
  for (std::size_t i = 0; i < coefficients.size(); ++i) {
    polynomial.at_power(polynomial.degree - static_cast<int>(i)) = coefficients[i];
  }
  return polynomial;
}

/// The product of (x - root) over the roots, times the scale.
Polynomial with_roots(const std::vector<Real>& roots, Real scale) {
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

namespace {

const std::vector<Real> none;

/// Roots and turning points that every degree shows, at ordinary sizes.
std::vector<PolynomialCase> shapes() {
  return {
      {"constant", leading_first({5}), none, none},
      {"no_real_root", leading_first({1, 0, 1}), none, {0}},
      {"one_root", leading_first({2, -3}), {1.5L}, none},
      {"double_root", leading_first({1, -2, 1}), {1}, {1}},
      {"triple_root", with_roots({1, 1, 1}), {1}, {1}},
      {"flat_at_zero", leading_first({1, 0, 0, 0}), {0}, {0}},
      {"two_double_roots", leading_first({1, 0, -2, 0, 1}), {-1, 1}, {-1, 0, 1}},
      {"eight_roots", with_roots({1, 2, 3, 4, 5, 6, 7, 8}), {1, 2, 3, 4, 5, 6, 7, 8}, none, true},
      {"eight_symmetric_roots",
       with_roots({-4, -3, -2, -1, 1, 2, 3, 4}),
       {-4, -3, -2, -1, 1, 2, 3, 4},
       none,
       true},
      {"degree_eight_no_root", leading_first({1, 0, 0, 0, 0, 0, 0, 0, 1}), none, {0}},
      {"leading_zeros_stored", leading_first({0, 0, 0, 1, 0, -4}), {-2, 2}, {0}},
  };
}

/// Roots far apart and coefficients near the ends of the extended range.
std::vector<PolynomialCase> extremes() {
  const Real third = std::sqrt(1.0L / 3);
  // 1E-4940 is subnormal and keeps few digits: the roots follow from the
  // value it has.
  const Real far_root = std::exp((std::log(1e4000L) - std::log(1e-4940L)) / 8);
  const Real overflow_root = std::pow(1e4932L, 0.125L);
  return {
      {"roots_far_apart", with_roots({-3, 1e-6L, 1e6L}), {-3, 1e-6L, 1e6L}, none, true},
      {"roots_at_range_ends", with_roots({-1e2000L, 1e-2000L}), {-1e2000L, 1e-2000L}, none, true},
      {"huge_coefficients", leading_first({1e4931L, 0, -1e4931L, 0}), {-1, 0, 1}, {-third, third}},
      {"tiny_coefficients", leading_first({1e-4930L, 0, -4e-4930L}), {-2, 2}, {0}},
      // Subnormal coefficients keep few digits: the root is their ratio.
      {"subnormal_coefficients", leading_first({4e-4945L, -8e-4945L}), {8e-4945L / 4e-4945L}, none},
      {"coefficients_apart", leading_first({1e-4900L, 1, 0}), {-1e4900L, 0}, {-5e4899L}},
      {"coefficients_apart_even",
       leading_first({1e-4940L, 0, 0, 0, 0, 0, 0, 0, -1e4000L}),
       {-far_root, far_root},
       {0}},
      // The only root, -1E+5000, is beyond the largest extended real.
      {"root_beyond_range", leading_first({1e-4000L, 1e1000L}), none, none},
      // Near the ends of the x range the values pass the largest extended
      // real.
      {"values_overflow",
       leading_first({1, 0, 0, 0, 0, 0, 0, 0, -1e4932L}),
       {-overflow_root, overflow_root},
       {0}},
  };
}

}  // namespace

std::vector<PolynomialCase> polynomial_cases() {
  std::vector<PolynomialCase> cases = shapes();
  std::vector<PolynomialCase> more = extremes();
  cases.insert(cases.end(), more.begin(), more.end());
  return cases;
}

}  // namespace tarvesto::testing
