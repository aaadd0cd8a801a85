#include "ops/commands.h"

namespace tarvesto {

// Placeholders until the arithmetic issue lands: each returns at once.
void add_command(Console& /*console*/, PolynomialTable& /*table*/) {}
void subtract_command(Console& /*console*/, PolynomialTable& /*table*/) {}
void multiply_command(Console& /*console*/, PolynomialTable& /*table*/,
                      std::string& /*command_key*/) {}
void divide_command(Console& /*console*/, PolynomialTable& /*table*/) {}

}  // namespace tarvesto
