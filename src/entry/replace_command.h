// The "=" command: create, replace or erase the polynomial of a chosen slot.
//
// Any slot 0 to 10 may be named, stored or not, by its number or by the
// letter its row shows; an answer outside that range is asked again and an
// answer that rounds to 0 ends the command with nothing changed. Esc on an
// empty answer, and Esc in the coefficient entry, end it the same way.
// The command writes only the chosen slot's degree and coefficients: letters
// and the packing of the table are left to the next condense_table.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "poly/table.h"

namespace tarvesto {

/// Asks for a slot number on row 16 and, unless the answer is 0, has the
/// coefficients typed on row 18 and stores them into that slot. It has no
/// pause, so it hands no key back: the result is always empty.
std::optional<Key> replace_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
