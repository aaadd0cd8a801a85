#include "poly/plot_range.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "poly/running_bound_evaluation.h"

namespace tarvesto {

namespace {

constexpr Real largest = std::numeric_limits<Real>::max();

/// A sum kept within the finite range.
Real clamped_sum(Real a, Real b) { return std::clamp(a + b, -largest, largest); }

/// Low and high of a set of values, none while it is empty.
struct Hull {
  std::optional<Real> low;
  std::optional<Real> high;

  void take(Real value) {
    if (!std::isfinite(value)) {
      return;
    }
    low = low ? std::min(*low, value) : value;
    high = high ? std::max(*high, value) : value;
  }
};

void choose_x(PlotRange& range, const Hull& points) {
  if (!points.low) {
    return;  // the default [-1, 1]
  }
  const Real low = *points.low;
  const Real high = *points.high;
  const Real margin = low == high ? (low == 0 ? 1 : std::fabs(low) / 4) : high / 8 - low / 8;
  range.x_low = clamped_sum(low, -margin);
  range.x_high = clamped_sum(high, margin);
  if (!(range.x_low < range.x_high)) {
    range.x_low = clamped_sum(low, -1);
    range.x_high = clamped_sum(high, 1);
  }
}

Real value_at(const Polynomial& polynomial, Real x) {
  return horner_with_running_bound(polynomial, x).value;
}

void choose_y(PlotRange& range, const Hull& core, const Hull& ends) {
  Hull all = core;
  if (ends.low) {
    all.take(*ends.low);
    all.take(*ends.high);
  }
  if (!all.low) {
    return;  // nothing finite to show: the default [-1, 1]
  }
  Real low = *all.low;
  Real high = *all.high;
  if (core.low && *core.low < *core.high) {
    const Real spread = std::min(*core.high / 2 - *core.low / 2, largest / 2) * 2;
    low = std::max(low, clamped_sum(*core.low, -spread));
    high = std::min(high, clamped_sum(*core.high, spread));
  }
  if (low == high) {
    if (low == 0) {
      low = -1;
      high = 1;
    } else if (low > 0) {
      low = 0;
      high = clamped_sum(high, high);
    } else {
      low = clamped_sum(low, low);
      high = 0;
    }
  }
  // A sixteenth of headroom on each side, so that the curve's highest and
  // lowest points, and an axis at either end, stand clear of the edges.
  const Real headroom = (high / 2 - low / 2) / 8;
  range.y_low = clamped_sum(low, -headroom);
  range.y_high = clamped_sum(high, headroom);
}

}  // namespace

PlotRange choose_plot_range(const Polynomial& polynomial, const std::vector<Real>& roots,
                            const std::vector<Real>& turning_points) {
  const Polynomial curve = at_true_degree(polynomial);
  Hull points;
  Hull core;
  for (const std::vector<Real>* list : {&roots, &turning_points}) {
    for (const Real x : *list) {
      points.take(x);
      core.take(value_at(curve, x));
    }
  }
  PlotRange range;
  choose_x(range, points);
  Hull ends;
  ends.take(value_at(curve, range.x_low));
  ends.take(value_at(curve, range.x_high));
  choose_y(range, core, ends);
  return range;
}

}  // namespace tarvesto
