#include "poly/real_roots.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "poly/running_bound_evaluation.h"

namespace tarvesto {

namespace {

constexpr Real largest = std::numeric_limits<Real>::max();
/// The largest coefficient's exponent at most, after scaling: the eighth
/// derivative multiplies by 8! < 2^16, and a sum of nine terms by less
/// than 2^4.
constexpr int highest_exponent = std::numeric_limits<Real>::max_exponent - 1 - 24;

/// A value with the sign of the polynomial at x, and its bound, that
/// neither overflows nor underflows.
BoundedValue signed_value(const Polynomial& polynomial, Real x) {
  return horner_with_exponent_apart(polynomial, x).scaled;
}

/// A bound on the size of every root (Fujiwara's), worked out in base-2
/// logarithms so that ratios of coefficients far apart cannot overflow.
Real root_size_bound(const Polynomial& polynomial) {
  const int degree = polynomial.degree;
  const Real leading = std::log2(std::fabs(polynomial.at_power(degree)));
  Real largest_log = -std::numeric_limits<Real>::infinity();
  for (int step = 1; step <= degree; ++step) {
    const Real coefficient = std::fabs(polynomial.at_power(degree - step));
    if (coefficient == 0) {
      continue;
    }
    const Real halved = step == degree ? 1 : 0;
    largest_log = std::max(largest_log, (std::log2(coefficient) - halved - leading) / step);
  }
  // One binade of room beyond the bound itself, so that its ends are not
  // roots; 0 when every coefficient below the leading one is 0.
  const Real bound = std::exp2(largest_log + 2);
  return std::isfinite(bound) ? bound : largest;
}

/// The next point to try between low and high: 0 across a change of sign,
/// the midpoint of the exponents while the ends lie binades apart (so that
/// a search over the whole range takes a few hundred steps, not thousands),
/// and the plain midpoint when they are close.
Real split_point(Real low, Real high) {
  if (low < 0 && high > 0) {
    return 0;
  }
  const Real sign = high > 0 ? 1 : -1;
  const Real near = std::fabs(high > 0 ? low : high);
  const Real far = std::fabs(high > 0 ? high : low);
  if (near == 0 || far > 4 * near) {
    const Real near_log =
        near == 0 ? std::log2(std::numeric_limits<Real>::denorm_min()) - 1 : std::log2(near);
    const Real between = sign * std::exp2((near_log + std::log2(far)) / 2);
    if (between > low && between < high) {
      return between;
    }
  }
  return low + (high - low) / 2;
}

/// The point of [low, high] where the sign changes, to the last bit: of
/// the two neighbours that enclose the change, the one nearer to zero.
Real bisect(const Polynomial& polynomial, Real low, Real high) {
  const bool rises = signed_value(polynomial, low).value < 0;
  for (;;) {
    const Real middle = split_point(low, high);
    if (!(middle > low && middle < high)) {
      break;
    }
    const Real value = signed_value(polynomial, middle).value;
    if (value == 0) {
      return middle;
    }
    ((value < 0) == rises ? low : high) = middle;
  }
  const Real at_low = log2_size(horner_with_exponent_apart(polynomial, low));
  const Real at_high = log2_size(horner_with_exponent_apart(polynomial, high));
  return at_low <= at_high ? low : high;
}

/// The roots of a polynomial scaled for roots, at its true degree.
std::vector<Real> roots_of_scaled(const Polynomial& polynomial) {
  if (polynomial.degree <= 0) {
    return {};
  }
  if (polynomial.degree == 1) {
    const Real root = -polynomial.at_power(0) / polynomial.at_power(1);
    return std::isfinite(root) ? std::vector<Real>{root} : std::vector<Real>{};
  }
  const Real bound = root_size_bound(polynomial);
  std::vector<Real> ends{-bound};
  for (const Real turn : roots_of_scaled(derivative_of(polynomial))) {
    if (turn > -bound && turn < bound) {
      ends.push_back(turn);
    }
  }
  ends.push_back(bound);
  std::vector<Real> roots;
  std::vector<int> signs;
  signs.reserve(ends.size());
  for (const Real end : ends) {
    signs.push_back(sign_beyond_rounding(signed_value(polynomial, end)));
  }
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (signs[i] == 0) {
      roots.push_back(ends[i]);
    } else if (i + 1 < ends.size() && signs[i] * signs[i + 1] < 0) {
      roots.push_back(bisect(polynomial, ends[i], ends[i + 1]));
    }
  }
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  return roots;
}

}  // namespace

Polynomial scaled_for_roots(const Polynomial& polynomial) {
  Polynomial scaled = at_true_degree(polynomial);
  int largest_exponent = std::numeric_limits<int>::min();
  for (int power = 0; power <= scaled.degree; ++power) {
    if (scaled.at_power(power) != 0) {
      largest_exponent = std::max(largest_exponent, std::ilogb(scaled.at_power(power)));
    }
  }
  if (largest_exponent == std::numeric_limits<int>::min()) {
    return scaled;
  }
  // Up to 1 when all are small, which is exact; down only as far as the
  // derivatives need room below the top, so that no small coefficient is
  // lost below the subnormals unless it is far beyond mattering.
  const int shift =
      largest_exponent < 0 ? -largest_exponent : std::min(0, highest_exponent - largest_exponent);
  for (int power = 0; power <= scaled.degree; ++power) {
    scaled.at_power(power) = std::scalbn(scaled.at_power(power), shift);
  }
  return scaled;
}

bool has_roots_beyond_range(const Polynomial& polynomial) {
  const Polynomial scaled = scaled_for_roots(polynomial);
  if (scaled.degree <= 0) {
    return false;
  }
  const int leading = scaled.at_power(scaled.degree) > 0 ? 1 : -1;
  const int at_minus_infinity = scaled.degree % 2 == 0 ? leading : -leading;
  const int at_top = sign_beyond_rounding(signed_value(scaled, largest));
  const int at_bottom = sign_beyond_rounding(signed_value(scaled, -largest));
  return at_top * leading < 0 || at_bottom * at_minus_infinity < 0;
}

std::vector<Real> real_roots(const Polynomial& polynomial) {
  return roots_of_scaled(scaled_for_roots(polynomial));
}

std::vector<Real> turning_points(const Polynomial& polynomial) {
  return roots_of_scaled(scaled_for_roots(derivative_of(at_true_degree(polynomial))));
}

}  // namespace tarvesto
