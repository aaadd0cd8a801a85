// The table's invariants as every main screen must find them.
//
// After packing, the work slot is empty and has no letter; the stored
// polynomials stand in slots 1 to n and slots n + 1 to 10 are empty and
// unlettered; every coefficient of a stored slot, up to its degree, is
// finite; every stored slot has one of the letters "fghjklmnpq", no
// letter is held twice, and the pool holds exactly the letters that no slot
// holds, each once. Between two main screens one command ran, and packing
// never reorders, so the letters that both screens show keep their order.
#pragma once

#include <string>
#include <vector>

#include "poly/table.h"

namespace tarvesto::fuzz {

/// One line per broken invariant of a packed table; empty when all hold.
std::vector<std::string> find_table_faults(const PolynomialTable& table);

/// One line when the letters that both tables show stand in another order.
std::vector<std::string> find_order_faults(const PolynomialTable& before,
                                           const PolynomialTable& after);

}  // namespace tarvesto::fuzz
