// The four arithmetic commands behind "+", "-", "*" and "/".
//
// Each builds its result in the work slot, shows it, and offers to store it
// into a slot of the table or discard it.
#pragma once

#include <string>

#include "console/console.h"
#include "poly/table.h"

namespace tarvesto {

void add_command(Console& console, PolynomialTable& table);
void subtract_command(Console& console, PolynomialTable& table);
/// A product of degree above 8 is refused with a message; the key that
/// closes it replaces the command key.
void multiply_command(Console& console, PolynomialTable& table, std::string& command_key);
void divide_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
