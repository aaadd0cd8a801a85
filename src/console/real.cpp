#include "console/real.h"

#include <cmath>

namespace tarvesto {

int round_half_even(Real value) {
  if (std::isnan(value)) {
    return 0;
  }
  constexpr Real lowest = std::numeric_limits<int>::min();
  constexpr Real highest = std::numeric_limits<int>::max();
  if (value <= lowest) {
    return std::numeric_limits<int>::min();
  }
  if (value >= highest) {
    return std::numeric_limits<int>::max();
  }
  // The default floating-point environment rounds to nearest, ties to even.
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace tarvesto
