// Every number of the calculator is an 80-bit x87 extended real. Positions,
// slot numbers and degrees are extended reals too until they select
// something; then they are rounded to a whole number, halves to even.
#pragma once

#include <limits>

namespace tarvesto {

using Real = long double;

static_assert(std::numeric_limits<Real>::digits == 64,
              "Tarvesto needs long double to be the 80-bit x87 extended real");

/// Rounds to the nearest whole number, a half going to the even neighbour
/// (2.5 gives 2, 3.5 gives 4). Values beyond the range of int are clamped to
/// it and a NaN gives 0, so a caller never sees undefined behaviour.
int round_half_even(Real value);

}  // namespace tarvesto
