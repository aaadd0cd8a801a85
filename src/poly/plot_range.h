// The window a plot shows of a polynomial, chosen for the user.
//
// x covers every real root and every turning point with a margin of an
// eighth of their spread on each side (a lone point gets a quarter of its
// size, or 1 at 0); a polynomial with neither (a constant) gets [-1, 1].
// y covers the values at those points and at both ends of the x range, but
// where the points' values spread, an end may reach at most that spread
// beyond them: growth at one end is then cut off rather than squeezing
// everything else flat. A y range that collapses to one value c is widened
// to reach 0 (to [-1, 1] at 0); then a sixteenth of the span is added on
// each side as headroom. Values that overflow are left out. Every
// end is finite and each range's low end lies below its high end.
#pragma once

#include <vector>

#include "console/real.h"
#include "poly/polynomial.h"

namespace tarvesto {

struct PlotRange {
  Real x_low = -1;
  Real x_high = 1;
  Real y_low = -1;
  Real y_high = 1;
};

/// The range for the polynomial with its real roots and turning points.
[[nodiscard]] PlotRange choose_plot_range(const Polynomial& polynomial,
                                          const std::vector<Real>& roots,
                                          const std::vector<Real>& turning_points);

}  // namespace tarvesto
