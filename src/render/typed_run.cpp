#include "render/typed_run.h"

#include <cstddef>

#include "render/update_bound.h"

namespace tarvesto::render {

namespace {

/// Each run of one glyph in the row, over the cells that change, costs
/// less written cell by cell than written once and repeated.
bool repeats_cost_more(const Grid& shown, const Grid& next, int row, std::size_t repeat) {
  bool more = true;
  for_each_glyph_run(shown, next, row, [&](unsigned char /*glyph*/, std::size_t changed) {
    more = more && (changed <= 1 || changed - 1 < repeat);
  });
  return more;
}

}  // namespace

std::optional<Plan> typed_run(const Grid& shown, const Grid& next, const Cursor& start,
                              const TerminalCapabilities& terminal, TerminalSize size) {
  if (!start.known || start.pending || shown.cursor_visible != next.cursor_visible) {
    return std::nullopt;
  }
  const int row = only_changed_row(shown, next);
  if (row <= 0 || row != start.row) {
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
      !repeats_cost_more(shown, next, row,
                         least_repeat_cost(terminal.costs(next.rows, next.columns)))) {
    return std::nullopt;
  }
  return plan;
}

}  // namespace tarvesto::render
