// The screen never scrolls, in any state of the program.
//
// Every dialogue is laid out to stay within its rows and no prompt ends its
// line on row 24 or 25, so a scroll is always a fault: it moves the title
// off row 1 and shows text on row 2, which is blank in every state (a
// 24-row terminal leaves it out). Both are checked at every key wait.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

namespace tarvesto::fuzz {

/// One line if the screen ever scrolled, one if row 2 holds any text.
std::vector<std::string> find_screen_bounds_faults(const Screen& screen);

}  // namespace tarvesto::fuzz
