// Long division of two polynomials, and the "/" command.
//
// The divisor's true degree is its highest power with a non-zero
// coefficient: stored leading zeros are passed over, and a divisor with no
// non-zero coefficient is refused as a division by zero. Each quotient
// coefficient is the current leading coefficient divided by the divisor's
// (true) leading one, in full precision for the elimination; the quotient
// keeps each coefficient at the 15 significant digits that its text shows,
// over the whole range of the extended real, while the remainder belongs to
// the unrounded quotient. The remainder has the divisor's true degree minus
// one (the zero polynomial for a constant divisor) and is zero only when each
// of its coefficients is exactly 0. Only the quotient can be stored.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "poly/polynomial.h"
#include "poly/table.h"

namespace tarvesto {

/// What a long division gives.
struct DivisionOutcome {
  /// Degree n - d (the zero polynomial when the dividend's degree is below
  /// the divisor's), each coefficient at its 15 shown digits.
  Polynomial quotient;
  /// What the elimination leaves of the dividend, below the divisor's
  /// true degree.
  Polynomial remainder;
  /// Every remainder coefficient is exactly 0 (always for a constant divisor).
  bool remainder_is_zero = true;
  /// Every quotient and remainder coefficient is finite, the quotient's after
  /// their rounding to 15 digits too.
  bool in_range = true;
};

/// Divides the dividend by the divisor, which must have a true degree of 0
/// or more.
[[nodiscard]] DivisionOutcome divide(const Polynomial& dividend, const Polynomial& divisor);

/// The "/" command: dividend and divisor, the result with its remainder as a
/// fraction, and the quotient offered for storing. It hands no key back
/// (the result is empty): the key that closes "Cannot divide by zero" would
/// reach no command after the division.
std::optional<Key> divide_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
