// A polynomial in x as a value: its degree and its nine coefficients.
//
// The coefficient of x^p is at index 8 - p, so index 8 is the constant term
// and index 8 - degree the leading coefficient; entries above the degree are
// 0 in every value the program makes and no reader may rely on them. Degrees
// run from 0 to 8 and are never lowered: a leading coefficient may be 0. A
// polynomial is empty when its degree is 0 and its constant is exactly 0 (a
// negative zero counts as 0); the empty polynomial is the zero polynomial.
#pragma once

#include <array>

#include "console/real.h"

namespace tarvesto {

inline constexpr int max_degree = 8;
inline constexpr int coefficient_count = max_degree + 1;

struct Polynomial {
  /// The degree as entered or computed, 0 to 8.
  int degree = 0;
  /// The coefficient of x^p at index 8 - p.
  std::array<Real, coefficient_count> coefficients{};

  /// The coefficient of x^power (0 to 8).
  [[nodiscard]] Real& at_power(int power) { return coefficients.at(max_degree - power); }
  [[nodiscard]] Real at_power(int power) const { return coefficients.at(max_degree - power); }
};

/// Degree 0 and a constant of exactly 0.
[[nodiscard]] bool is_empty(const Polynomial& polynomial);

/// The highest power whose coefficient is not 0, or -1 when there is none:
/// the degree that stored leading zeros hide.
[[nodiscard]] int true_degree(const Polynomial& polynomial);

/// The same polynomial with its degree lowered to its true degree (0 for one
/// with no non-zero coefficient).
[[nodiscard]] Polynomial at_true_degree(Polynomial polynomial);

}  // namespace tarvesto
