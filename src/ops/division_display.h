// Drawing a planned division result (ops/division_plan.h): each piece is
// written once, where the plan puts it. Nothing is measured on the screen.
#pragma once

#include "console/console.h"
#include "ops/division_plan.h"

namespace tarvesto {

/// Writes every piece of the plan at its place, in the plan's order.
void draw_division(Console& console, const DivisionPlan& plan);

}  // namespace tarvesto
