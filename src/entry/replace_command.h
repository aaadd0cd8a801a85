// The "=" command: create, replace or erase the polynomial of a chosen slot.
#pragma once

#include "console/console.h"
#include "poly/table.h"

namespace tarvesto {

/// Asks for a slot number on row 16 and, unless the answer is 0, has the
/// coefficients typed on row 18 and stores them into that slot.
void replace_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
