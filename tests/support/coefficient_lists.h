// Coefficient lists that tests type or store: the widest that a polynomial
// of a degree can be shown with.
#pragma once

#include <string>

namespace tarvesto::testing {

/// A coefficient list of the given degree whose every field is as wide as a
/// coefficient can be shown: a minus sign and fifteen digits around a point,
/// none of them cut.
std::string widest_list(int degree);

}  // namespace tarvesto::testing
