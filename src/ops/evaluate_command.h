// The "e" command: a polynomial's value at a point.
//
// Two questions on rows 16 and 17, which polynomial (an operand question)
// and the value of x (read as any typed number is); then on row 19 "f(2.5) = "
// and the value, on row 20 the bound of its rounding error where that
// reaches the digits shown, and "Press any key" below (the value and its
// bound: ops/certain_bound_evaluation.h).
// A value out of range is said as a result out of range is. The pause keeps
// its key.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "ops/certain_bound_evaluation.h"
#include "poly/table.h"

namespace tarvesto {

/// The row of the value: "f(2.5) = 12.5"; for a slot without a letter
/// ('\0'), which holds no polynomial, a sentence saying so.
[[nodiscard]] std::string value_line(char letter, Real x, const ShownEvaluation& shown);

/// The row below it, where the bound is shown.
[[nodiscard]] std::string bound_line(const std::string& bound);

std::optional<Key> evaluate_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
