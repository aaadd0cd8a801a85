// The real roots and the turning points of a polynomial, found numerically
// in extended reals, for the plot page.
//
// The roots of a polynomial lie one at most in each stretch where it is
// monotone, and those stretches end at the real roots of its derivative:
// so the roots of the derivative are found first (the same way, down to a
// linear one) and each stretch whose ends differ in sign is bisected to the
// last bit. Where the polynomial is zero within its evaluation's rounding
// bound at a root of the derivative, that point is a root of even
// multiplicity (a double root) and counts once. Stored leading zeros are
// skipped, and the coefficients are scaled by a power of two first (which
// moves no root) so that polynomials with coefficients near either end of
// the extended range are searched without overflow. A root beyond the
// largest extended real cannot be represented and is not listed, but
// has_roots_beyond_range tells that there is one.
#pragma once

#include <vector>

#include "console/real.h"
#include "poly/derivative.h"  // IWYU pragma: export
#include "poly/polynomial.h"

namespace tarvesto {

/// The distinct real roots, ascending; none for a constant (the zero
/// polynomial included).
[[nodiscard]] std::vector<Real> real_roots(const Polynomial& polynomial);

/// The distinct real roots of the derivative, ascending: where the curve
/// turns or stands still for a moment.
[[nodiscard]] std::vector<Real> turning_points(const Polynomial& polynomial);

/// Whether a real root lies beyond the largest extended real: the sign at
/// the largest (or the most negative) number is not the one that the
/// polynomial keeps towards infinity there.
[[nodiscard]] bool has_roots_beyond_range(const Polynomial& polynomial);

/// The polynomial at its true degree with every coefficient multiplied by
/// one power of two: the same roots, with the largest coefficient raised to
/// [1, 2) when it lies below, and lowered when it lies so near the top that
/// the derivatives or an evaluation could overflow.
[[nodiscard]] Polynomial scaled_for_roots(const Polynomial& polynomial);

}  // namespace tarvesto
