// The "d" command: a polynomial's derivative (poly/derivative.h), shown and
// offered for storing as a sum is.
#pragma once

#include <optional>

#include "console/console.h"
#include "poly/derivative.h"  // IWYU pragma: export
#include "poly/table.h"

namespace tarvesto {

/// The "d" command: one operand, its derivative shown and offered for
/// storing as a sum is. It hands no key back.
std::optional<Key> derivative_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
