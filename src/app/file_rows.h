// The main screen of a table kept in a file: every pass saves the condensed
// table, the title row names the file at its right end, and row 13 says
// "Not saved: " and why while the last save failed. A name too long to keep
// clear of the title loses its start to "..."; the name and the reason are
// shown in plain characters, control and non-ASCII ones replaced.
#pragma once

#include "console/console.h"
#include "poly/table.h"
#include "poly/table_saver.h"

namespace tarvesto {

/// Saves the table and draws the file's name and the outcome.
void save_and_show_file(Console& console, const PolynomialTable& table, TableSaver& saver);

}  // namespace tarvesto
