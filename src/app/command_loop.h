// The main screen and the command loop: the program's only loop.
//
// Each pass clears the screen, condenses the table, draws the title, the
// slot list, the key legend and the commands-accepted line, waits for an
// accepted key and runs its command. Esc ends the loop after its pass and
// leaves the last main screen in place. Every change that a command makes
// to the table as the main screen showed it goes into the history, which u
// and U step through (app/undo_command.h); their message stands on the
// next main screen until the next key.
#pragma once

#include "console/console.h"
#include "poly/table.h"
#include "poly/table_history.h"
#include "poly/table_saver.h"

namespace tarvesto {

/// Runs passes until Esc. Throws InputClosed when the keys run out. With a
/// saver, every pass saves the table and its history before the main
/// screen is shown.
void run_command_loop(Console& console, PolynomialTable& table, TableHistory& history,
                      TableSaver* saver = nullptr);

/// The same with a history that lives for this loop alone.
void run_command_loop(Console& console, PolynomialTable& table, TableSaver* saver = nullptr);

}  // namespace tarvesto
