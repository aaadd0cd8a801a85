// How the fuzzer knows that the program waits for a command key at the main
// screen, and what that screen must show of the table.
//
// The wait is recognised by the layout alone: "Tarvesto" on row 1, the slot
// labels on rows 3 to 12, the commands-accepted line on row 15 with the
// visible cursor on it, blank rows 16 to 24 and the key legend on row 25. No
// command dialogue can look like that: dialogues start on row 16 and keep
// the cursor there or below. What the line offers and which letters the
// slot rows show are then checked against the table.
#pragma once

#include <string>
#include <vector>

#include "poly/table.h"
#include "screen_snapshot.h"

namespace tarvesto::fuzz {

/// True while the screen shows the main screen waiting for a command key.
bool is_waiting_for_command(const ScreenSnapshot& screen);

/// One line per difference between the main screen and the table: the
/// commands offered, the cursor between the brackets, the slot names.
std::vector<std::string> find_main_screen_faults(const ScreenSnapshot& screen,
                                                 const PolynomialTable& table);

}  // namespace tarvesto::fuzz
