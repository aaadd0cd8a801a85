// The history's text form: how a table file keeps the levels of undo and
// redo (poly/table_history.h) after its table.
//
// Every line of it starts with "#", so that a reader that skips comments
// reads the table alone. It opens with the line "# tarvesto history 1"
// (the form's version); each level then is a line "# undo C" or
// "# redo C", C being the command of its change (= + - * / d), followed by
// its table: the table text's lines (poly/table_text.h), each with a "#"
// put in front ("#f 1,-2"), none for an empty table. The levels to undo
// come first, the oldest first; then the levels to redo, the next first.
// So the file reads in the order of the changes: the earlier tables, the
// table itself (the lines without "#"), the later ones.
//
//   f 1,2
//   # tarvesto history 1
//   # undo =
//   # undo =
//   #f 1
//   # redo +
//   #f 1,2
//   #g 2,2
//
// Lines before the "# tarvesto history" line are comments like any other
// and say nothing about the history; a text without that line has none, as
// a table written by hand. From that line on every line that starts with
// "#" must be one of the forms above, and the tables are read by the table
// text's own rules, numbers bit for bit; lines that do not start with "#"
// belong to the table. A history of more levels than the limit keeps the
// newest.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "poly/table_history.h"

namespace tarvesto {

/// The first line of a history; a later version changes the number.
inline constexpr std::string_view history_start = "# tarvesto history 1";

struct HistoryTextReading {
  /// The history read; empty when the text has none or is refused.
  TableHistory history{};
  /// Why the history is refused; empty when it is not.
  std::string error{};
  /// The line of the whole text that the error is on, from 1.
  int error_line = 0;

  [[nodiscard]] bool ok() const { return error.empty(); }
};

/// The history's lines, nothing for an empty history. Where they would take
/// more than room bytes, the oldest levels are left out until they fit (the
/// oldest to undo, then the farthest to redo); nothing when none fits.
[[nodiscard]] std::string history_to_text(const TableHistory& history,
                                          std::size_t room = std::string::npos);

/// The history that a whole table file's text holds after its table; the
/// text's lines must already be known to be UTF-8, as text_to_table checks.
[[nodiscard]] HistoryTextReading text_to_history(std::string_view text);

}  // namespace tarvesto
