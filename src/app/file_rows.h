// The main screen of a table kept in a file: the title row names the file
// at its right end, and row 13, the main screen's message row, tells how
// the last save went: "Not saved: " and why while it failed, or what else
// the user must know of one that kept the table (another program's version
// kept aside, a name that may not last a power cut). A message of undo or
// redo then stands on the row below. A name too long to keep clear of the
// title loses its start to "..."; the name and the outcome are shown with
// control characters escaped and each other character in the cell of code
// page 437 that shows it, "?" where there is none.
#pragma once

#include <string_view>

#include "console/console.h"
#include "poly/table_saver.h"

namespace tarvesto {

/// Draws the file's name on the title row.
void draw_file_name(Console& console, std::string_view name);

/// Draws the outcome of a save on the message row and the message of undo
/// or redo on it or the row below, blanking both first, and leaves the
/// cursor where it was; returns the row of the message (0 for none).
int draw_message_rows(Console& console, const SaveOutcome& outcome, std::string_view message);

/// Writes a message of the main screen across the whole of the row.
void draw_main_message(Console& console, int row, std::string_view message);

}  // namespace tarvesto
