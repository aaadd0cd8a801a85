// Long division of two polynomials, and the "/" command.
//
// The divisor's true degree is its highest power with a non-zero
// coefficient: stored leading zeros are passed over, and a divisor with no
// non-zero coefficient is refused as a division by zero. Each quotient
// coefficient is the current leading coefficient divided by the divisor's
// (true) leading one, in full precision for the elimination; the quotient is
// kept as a coefficient list and stored as the values read back from it, so
// each of its coefficients has 15 significant digits while the remainder
// belongs to the unrounded quotient. The remainder has the divisor's true
// degree minus one and is zero only when each of its coefficients is exactly
// 0. Only the quotient can be stored.
#pragma once

#include <string>

#include "console/console.h"
#include "poly/table.h"

namespace tarvesto {

/// What a long division leaves for the display and the store dialogue.
struct DivisionOutcome {
  /// The quotient as a coefficient list; empty when the dividend's degree is
  /// below the divisor's.
  std::string quotient_list;
  /// The remainder as a coefficient list; empty for a constant divisor.
  std::string remainder_list;
  /// Every remainder coefficient is exactly 0 (always for a constant divisor).
  bool remainder_is_zero = true;
  /// Every quotient and remainder coefficient is finite.
  bool in_range = true;
};

/// The highest power whose coefficient is not 0, or -1 when there is none.
[[nodiscard]] int true_degree(const Slot& slot);

/// Divides the dividend slot's polynomial (the zero polynomial for the work
/// slot) by the divisor, using the work slot as the working area, and leaves
/// the quotient there. The divisor must have a true degree of 0 or more.
DivisionOutcome divide_in_work_slot(PolynomialTable& table, int dividend_slot, const Slot& divisor);

/// The "/" command: dividend and divisor, the result with its remainder as a
/// fraction, and the quotient offered for storing.
void divide_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
