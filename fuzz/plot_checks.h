// What the "v" command must show, judged by the reference: a message for an
// empty slot or the zero polynomial, otherwise the page of the polynomial
// named, whose every listed root and turning point the reference's own
// evaluation confirms.
//
// A listed value x is confirmed where the polynomial (or its derivative)
// changes sign across x widened by its 15 digits' rounding, or where the
// value at one of those points lies within the evaluation's rounding bound
// of zero, so that the sign cannot be told there: a double root. A value
// whose evaluation overflows is not judged.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"
#include "dialogue_reading.h"
#include "poly/table.h"

namespace tarvesto::fuzz {

/// One line per fault in what the plot command showed for the slot.
std::vector<std::string> find_plot_faults(const PolynomialTable& before, int slot, Message shown,
                                          const Screen& screen);

}  // namespace tarvesto::fuzz
