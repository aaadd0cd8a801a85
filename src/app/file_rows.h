// The main screen of a table kept in a file: every pass saves the condensed
// table with its history, the title row names the file at its right end,
// and row 13, the main screen's message row, says "Not saved: " and why
// while the last save failed. A name too long to keep clear of the title
// loses its start to "..."; the name and the reason are shown in plain
// characters, control and non-ASCII ones replaced.
#pragma once

#include <string_view>

#include "console/console.h"
#include "poly/table.h"
#include "poly/table_history.h"
#include "poly/table_saver.h"

namespace tarvesto {

/// Saves the table and its history and draws the file's name and the
/// outcome; true when the message row says that the save failed.
bool save_and_show_file(Console& console, const PolynomialTable& table, const TableHistory& history,
                        TableSaver& saver);

/// Writes a message of the main screen across the whole of the row.
void draw_main_message(Console& console, int row, std::string_view message);

}  // namespace tarvesto
