// A polynomial's value at a point with a certain bound on its rounding
// error, for the "e" command, and how many of its digits to trust.
//
// The value is Horner's rule in the extended real, each step one rounded
// multiplication and one rounded addition: the same value as the plot's
// horner_with_running_bound (poly/running_bound_evaluation.h). The bounds
// differ. The plot's is a cheap running bound that holds to first order
// in the unit roundoff; this one is certain: each step's own two rounding
// errors are found exactly (an exact product less its rounded value, the
// error of a rounded sum), and the error of an earlier step is carried on
// multiplied by |x|, so the bound is 0 where every step was exact. Its own
// arithmetic is rounded too and it is widened to cover that, and a product
// that falls below the normal range adds the spacing of the subnormals, so
// it always holds: |value - exact value| <= bound. Use this one where a
// bound is shown or promised; the running one where only a sign is decided
// many times over.
//
// The value is shown at 15 significant digits. The bound is shown, rounded
// up to two digits, where the shown digits may be off by more than half a
// unit of their last digit: where the bound and the rounding to 15 digits
// together reach that half unit. The bound shown then covers both, so the
// exact value always lies within the shown bound of the shown value, and
// within half a unit of its last digit where no bound is shown.
#pragma once

#include <optional>
#include <string>

#include "console/real.h"
#include "poly/polynomial.h"

namespace tarvesto {

struct Evaluation {
  /// Horner's rule in the extended real.
  Real value = 0;
  /// A bound on |value - the exact value|; not finite when the arithmetic
  /// of value or of the bound itself left the range.
  Real bound = 0;
};

/// The polynomial at x, from its degree down.
[[nodiscard]] Evaluation evaluate_with_certain_bound(const Polynomial& polynomial, Real x);

/// What a user is shown of an evaluation.
struct ShownEvaluation {
  /// The value's number text without its sign blank ("12.5", "-.25").
  std::string value;
  /// The bound's number text where it is shown ("1.7E-19"), else nothing.
  std::optional<std::string> bound;
};

/// The texts shown for an evaluation; nothing when it is out of range
/// (not finite, or its 15 digits round past the largest extended real).
[[nodiscard]] std::optional<ShownEvaluation> shown_evaluation(const Evaluation& evaluation);

}  // namespace tarvesto
