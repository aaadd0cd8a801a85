// A table of polynomials of degree 0 to 8 whose real roots and turning
// points are known from how they were made: none, one, double and triple
// roots, eight roots, roots far apart, coefficients near either end of the
// extended range, leading zeros stored. The plot's numerics and its page
// are judged on it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "console/real.h"
#include "poly/polynomial.h"

namespace tarvesto::testing {

/// The polynomial of the coefficients, leading first; its degree is their
/// number less one, leading zeros kept.
[[nodiscard]] Polynomial leading_first(const std::vector<Real>& coefficients);

/// The product of (x - root) over the roots, times the scale.
[[nodiscard]] Polynomial with_roots(const std::vector<Real>& roots, Real scale = 1);

struct PolynomialCase {
  std::string name;
  Polynomial polynomial;
  /// The distinct real roots and turning points, ascending, as known from
  /// how the polynomial was made.
  std::vector<Real> roots;
  std::vector<Real> turns;
  /// Instead of turns: the roots are all simple and real, so exactly one
  /// turning point lies between each two and none outside them.
  bool turns_between_roots = false;

  friend void PrintTo(const PolynomialCase& c, std::ostream* out) { *out << c.name; }
};

[[nodiscard]] std::vector<PolynomialCase> polynomial_cases();

}  // namespace tarvesto::testing
