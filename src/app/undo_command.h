// The u and U keys of the main screen: undo and redo of the changes to the
// table, through the history kept beside it (poly/table_history.h).
//
// Each step puts back a whole table as the main screen showed it and says
// in one short line (under 78 characters) what it took back or made again:
// "Undone: f(x) erased", "Redone: sum stored in h(x)". At the oldest level
// u, and at the newest U, change nothing and say so.
#pragma once

#include <string>

#include "poly/table.h"
#include "poly/table_history.h"

namespace tarvesto {

/// The change of a step in words, named by the letters the main screen
/// showed on either side of it: "f(x) created", "g(x) replaced",
/// "f(x) erased", "product stored in h(x)".
[[nodiscard]] std::string change_words(const HistoryStep& step);

/// Undoes the last change to the table; returns what it did.
std::string undo_command(PolynomialTable& table, TableHistory& history);

/// Redoes the last change undone; returns what it did.
std::string redo_command(PolynomialTable& table, TableHistory& history);

}  // namespace tarvesto
