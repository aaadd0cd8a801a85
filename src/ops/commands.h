// The four arithmetic commands behind "+", "-", "*" and "/", as the command
// loop calls them.
//
// Each computes its result as a value from its operands, shows it, and
// offers to store it into a slot of the table or discard it.
#pragma once

#include "ops/add_subtract.h"  // IWYU pragma: export
#include "ops/divide.h"        // IWYU pragma: export
#include "ops/multiply.h"      // IWYU pragma: export
