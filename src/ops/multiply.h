// Multiplication of two polynomials, and the "*" command.
//
// The product's degree is the sum of the operand degrees as stored (leading
// zeros count), and a sum above 8 is refused before anything changes. The
// coefficient of x^k is the sum of the products for i + j = k, added in the
// order of increasing i, each step rounded in the extended real.
#pragma once

#include <string>

#include "console/console.h"
#include "poly/table.h"

namespace tarvesto {

/// first times second; the degrees must add up to 8 or less.
[[nodiscard]] Slot product_of(const Slot& first, const Slot& second);

/// The "*" command. A product of degree above 8 is refused with a message,
/// and the key that closes it becomes the command key, so that "/" goes on
/// to the division at once.
void multiply_command(Console& console, PolynomialTable& table, std::string& command_key);

}  // namespace tarvesto
