#include "entry/replace_command.h"

namespace tarvesto {

// Placeholder until the entry issue lands: the command returns at once.
void replace_command(Console& /*console*/, PolynomialTable& /*table*/) {}

}  // namespace tarvesto
