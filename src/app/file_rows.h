// The main screen of a table kept in a file: the title row names the file
// at its right end, and row 13 tells how the last save went: "Not saved: "
// and why while it failed, or what else the user must know of one that
// kept the table (another program's version kept aside, a name that may
// not last a power cut). A name too long to keep clear of the title loses
// its start to "..."; the name and the message are shown with control
// characters escaped and each other character in the cell of code page 437
// that shows it, "?" where there is none.
#pragma once

#include <string_view>

#include "console/console.h"
#include "poly/table_saver.h"

namespace tarvesto {

/// Draws the file's name on the title row.
void draw_file_name(Console& console, std::string_view name);

/// Draws the outcome of a save on row 13, blank for one with nothing to
/// tell, without moving the cursor.
void draw_save_outcome(Console& console, const SaveOutcome& outcome);

}  // namespace tarvesto
