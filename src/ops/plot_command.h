// The "v" command: asks which polynomial, then shows its plot page
// (ops/plot_page.h) until a key is pressed.
//
// The answer is read as an operand answer is (a number or a slot's
// letter; Esc on an empty answer ends the command with nothing shown), so
// one outside 0 to 10 names the work slot, which holds nothing. An empty slot, the zero
// polynomial and a polynomial with a coefficient that is not finite are
// named in a message on rows 19 and 20 instead. Whichever pause ends the
// command, its key is handed back to the command loop.
#pragma once

#include <optional>

#include "console/console.h"
#include "poly/table.h"

namespace tarvesto {

std::optional<Key> plot_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
