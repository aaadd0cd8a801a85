/*
 * Writes the table's lines and then the history's as one text, and reads it back by handing the
 * whole text to both readers, so error lines count from its start.
 */
#include "poly/saved_text.h"

#include <utility>

#include "poly/history_text.h"
#include "poly/table_text.h"

namespace tarvesto {

std::string saved_text(const PolynomialTable& table, const TableHistory& history) {
  std::string text = table_to_text(table);
  // The table's ten lines never come near the limit.
  return text + history_to_text(history, table_text_limit - text.size());
}

SavedTextReading text_to_saved(std::string_view text) {
  SavedTextReading result;
  TableTextReading table = text_to_table(text);
  if (!table.ok()) {
    result.error = std::move(table.error);
    result.error_line = table.error_line;
    return result;
  }
  HistoryTextReading history = text_to_history(text);
  if (!history.ok()) {
    result.error = std::move(history.error);
    result.error_line = history.error_line;
    return result;
  }
  // Nothing is moved in until both readings pass, so a fault in the history alone leaves the table
  // empty too.
  result.table = std::move(table.table);
  result.history = std::move(history.history);
  return result;
}

}  // namespace tarvesto
