// Which part of the 80x25 screen a terminal of a given size shows, and where.
//
// A terminal of at least 80 columns and 25 rows shows the whole screen at its
// top left. One of exactly 24 rows leaves out screen row 2, which is blank
// in every state of the program: terminal row 1 shows screen row 1 and
// terminal rows 2 to 24 show screen rows 3 to 25. The cursor is mapped
// alike; a cursor on screen row 2 stands on terminal row 2, where writing
// would go on below the title. A terminal with fewer than 80 columns or 24
// rows shows none of the screen, only a notice.
#pragma once

#include "render/terminal_size.h"

namespace tarvesto {

enum class ScreenView { whole, without_row_2, none };

/// The view that a terminal of that size gives.
ScreenView choose_view(TerminalSize size);

/// How many terminal rows the view fills.
int shown_rows(ScreenView view);

/// The screen row shown on a terminal row (1-based, up to shown_rows).
int screen_row_shown_at(ScreenView view, int terminal_row);

/// The terminal row on which the cursor stands when it is on a screen row.
int terminal_row_of_cursor(ScreenView view, int screen_row);

}  // namespace tarvesto
