#include "render/typed_run.h"

#include <algorithm>
#include <cstddef>

namespace tarvesto::render {

namespace {

unsigned char blanked(unsigned char cell) { return cell == 0 ? ' ' : cell; }

/// The one row that differs (0: none or several).
int only_changed_row(const Grid& shown, const Grid& next) {
  const auto columns = static_cast<std::ptrdiff_t>(next.columns);
  int found = 0;
  auto wanted = next.cells.begin();
  auto was = shown.cells.begin();
  for (int row = 1; row <= next.rows; ++row, wanted += columns, was += columns) {
    if (!std::equal(wanted, wanted + columns, was)) {
      if (found != 0) {
        return 0;
      }
      found = row;
    }
  }
  return found;
}

/// The least a repeat of any count costs (unavailable: none).
std::size_t least_repeat(const SequenceCosts& costs) {
  std::size_t least = unavailable;
  for (std::size_t count = 2; count < costs.repeat.size(); ++count) {
    least = std::min(least, costs.repeat[count]);
  }
  return least;
}

/// Each run of one glyph in the row, over the cells that change, costs
/// less written cell by cell than written once and repeated.
bool repeats_cost_more(const Grid& shown, const Grid& next, int row, std::size_t repeat) {
  for (int column = 1; column <= next.columns;) {
    const unsigned char glyph = blanked(next.cell(row, column));
    std::size_t changed = 0;
    for (; column <= next.columns && blanked(next.cell(row, column)) == glyph; ++column) {
      changed += blanked(shown.cell(row, column)) != glyph ? 1 : 0;
    }
    if (changed > 1 && changed - 1 >= repeat) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Plan> typed_run(const Grid& shown, const Grid& next, const Cursor& start,
                              const TerminalCapabilities& terminal, TerminalSize size) {
  if (!start.known || start.pending || shown.cursor_visible != next.cursor_visible) {
    return std::nullopt;
  }
  const int row = only_changed_row(shown, next);
  if (row == 0 || row != start.row) {
    return std::nullopt;
  }
  Plan plan{{}, {row, start.column, false, true}};
  int column = start.column;
  for (; column <= next.columns &&
         blanked(next.cell(row, column)) != blanked(shown.cell(row, column));
       ++column) {
    const unsigned char glyph = blanked(next.cell(row, column));
    if (glyph == ' ' || terminal.alternate(glyph) || column >= size.columns) {
      return std::nullopt;  // an erase, the set or a wrap may come into it
    }
    plan.bytes += terminal.glyph(glyph);
  }
  plan.cursor.column = column;
  // Nothing else may differ, before the stretch or after it.
  for (int rest = 1; rest <= next.columns; ++rest) {
    if ((rest < start.column || rest >= column) &&
        blanked(next.cell(row, rest)) != blanked(shown.cell(row, rest))) {
      return std::nullopt;
    }
  }
  if (plan.bytes.empty() ||
      (next.cursor_visible && (next.cursor_row != row || next.cursor_column != column)) ||
      !repeats_cost_more(shown, next, row, least_repeat(terminal.costs(next.rows, next.columns)))) {
    return std::nullopt;
  }
  return plan;
}

}  // namespace tarvesto::render
