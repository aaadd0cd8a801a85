// What a table file holds: the table's text (poly/table_text.h), then the
// history's (poly/history_text.h), all of it at most table_text_limit
// bytes. So that the file keeps within the limit, the oldest levels of the
// history are left out first; the table itself always fits.
#pragma once

#include <string>
#include <string_view>

#include "poly/table.h"
#include "poly/table_history.h"

namespace tarvesto {

struct SavedTextReading {
  /// The table and the history read; empty when the text is refused.
  PolynomialTable table{};
  TableHistory history{};
  /// Why the text is refused, outside text escaped; empty when it is not.
  std::string error{};
  /// The line the error is on, from 1; 0 when it is about the whole text.
  int error_line = 0;

  [[nodiscard]] bool ok() const { return error.empty(); }
};

/// The text of a condensed table and its history, within the limit.
[[nodiscard]] std::string saved_text(const PolynomialTable& table, const TableHistory& history);

/// The table and the history that a table file's text holds, or why it is
/// refused and where: the table's faults first, then the history's.
[[nodiscard]] SavedTextReading text_to_saved(std::string_view text);

}  // namespace tarvesto
