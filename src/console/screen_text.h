// The screen as text: the golden format of the replay tool and the tests.
//
// 25 lines, one per row, each the row's cells with trailing blanks removed,
// every cell as its code page 437 character in UTF-8 (code 0 as a blank) and
// each line ending in "\n"; then "cursor ROW COLUMN visible" (or "hidden").
#pragma once

#include <string>

#include "console/screen.h"

namespace tarvesto {

/// One row's cells in UTF-8, trailing blanks removed.
std::string row_text(const Screen& screen, int row);

/// The whole screen and its cursor in the golden format.
std::string screen_text(const Screen& screen);

}  // namespace tarvesto
