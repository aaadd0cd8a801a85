// The commands on polynomials, as the command loop calls them: the four
// arithmetic commands behind "+", "-", "*" and "/" and the derivative "d",
// each of which shows its result and offers to store it into a slot or
// discard it, and "c" and "e", which show a polynomial copied out and its
// value at a point.
#pragma once

#include "ops/add_subtract.h"        // IWYU pragma: export
#include "ops/copy_command.h"        // IWYU pragma: export
#include "ops/derivative_command.h"  // IWYU pragma: export
#include "ops/divide.h"              // IWYU pragma: export
#include "ops/evaluate_command.h"    // IWYU pragma: export
#include "ops/multiply.h"            // IWYU pragma: export
