#include "render/renderer_shift.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tarvesto::render {

namespace {

/// Cells that can pay for a scroll; fewer never do.
constexpr int worth_trying = 8;

/// Rows top to bottom scrolled by count: forward moves their text up.
struct Shift {
  int top;
  int bottom;
  int count;
  bool forward;
};

/// Cells of the next row that are not blank and stand in the old row.
int matching_cells(const Grid& before, int old_row, const Grid& after, int row) {
  const unsigned char* wanted =
      after.cells.data() + static_cast<std::ptrdiff_t>(row - 1) * after.columns;
  const unsigned char* shown =
      before.cells.data() + static_cast<std::ptrdiff_t>(old_row - 1) * after.columns;
  // A cell that shows something (neither blank nor 0) matches only itself.
  int count = 0;
  for (int column = 0; column < after.columns; ++column) {
    const unsigned char cell = wanted[column];
    count += static_cast<int>((cell != 0) & (cell != ' ') & (cell == shown[column]));
  }
  return count;
}

bool same_row(const Grid& before, const Grid& after, int row) {
  const auto start = static_cast<std::ptrdiff_t>(row - 1) * after.columns;
  return std::equal(after.cells.begin() + start, after.cells.begin() + start + after.columns,
                    before.cells.begin() + start);
}

/// A row's cells that are to show something where they may gain from a
/// shift; what each keeps in place.
struct Candidates {
  std::vector<int> rows;
  std::vector<int> in_place;
  /// Per row of the old grid, whether it shows anything: a blank one
  /// matches no cell.
  std::vector<char> old_shows;
};

Candidates rows_that_may_gain(const Grid& before, const Grid& after) {
  // Only rows that changed and show something not in place yet can gain.
  Candidates candidates{{},
                        std::vector<int>(static_cast<std::size_t>(after.rows) + 1, 0),
                        std::vector<char>(static_cast<std::size_t>(after.rows) + 1, 0)};
  for (int row = 1; row <= after.rows; ++row) {
    const auto old = before.cells.begin() + static_cast<std::ptrdiff_t>(row - 1) * after.columns;
    candidates.old_shows[static_cast<std::size_t>(row)] =
        std::any_of(old, old + after.columns,
                    [](unsigned char cell) { return blanked(cell) != ' '; })
            ? 1
            : 0;
  }
  for (int row = 1; row <= after.rows; ++row) {
    if (same_row(before, after, row)) {
      continue;
    }
    const auto start = after.cells.begin() + static_cast<std::ptrdiff_t>(row - 1) * after.columns;
    const auto shown = std::count_if(start, start + after.columns,
                                     [](unsigned char cell) { return blanked(cell) != ' '; });
    // A row whose every cell that shows something stands in place already
    // has only blanks to write: no shift brings it more.
    const int in_place = matching_cells(before, row, after, row);
    if (in_place < shown) {
      candidates.rows.push_back(row);
      candidates.in_place[static_cast<std::size_t>(row)] = in_place;
    }
  }
  return candidates;
}

/// The shift by count in that direction over the rows that gain by it,
/// and how many cells they gain.
std::pair<Shift, int> shift_gain(const Grid& before, const Grid& after,
                                 const Candidates& candidates, int count, bool forward) {
  Shift shift{after.rows, 1, count, forward};
  int gain = 0;
  for (const int row : candidates.rows) {
    const int old_row = forward ? row + count : row - count;
    if (old_row < 1 || old_row > after.rows ||
        candidates.old_shows[static_cast<std::size_t>(old_row)] == 0) {
      continue;
    }
    const int better = matching_cells(before, old_row, after, row) -
                       candidates.in_place[static_cast<std::size_t>(row)];
    if (better > 0) {
      gain += better;
      shift.top = std::min({shift.top, row, old_row});
      shift.bottom = std::max({shift.bottom, row, old_row});
    }
  }
  return {shift, gain};
}

/// What any shift can gain at most: each row all its cells that show
/// something, less those it keeps in place.
int most_gain(const Grid& after, const Candidates& candidates) {
  int most = 0;
  for (const int row : candidates.rows) {
    const auto start = after.cells.begin() + static_cast<std::ptrdiff_t>(row - 1) * after.columns;
    const auto shown = static_cast<int>(std::count_if(
        start, start + after.columns, [](unsigned char cell) { return blanked(cell) != ' '; }));
    most += shown - candidates.in_place[static_cast<std::size_t>(row)];
  }
  return most;
}

std::vector<Shift> promising_shifts(const Grid& before, const Grid& after) {
  const Candidates candidates = rows_that_may_gain(before, after);
  std::vector<Shift> shifts;
  if (most_gain(after, candidates) < worth_trying) {
    return shifts;  // too little changed for a shift to gain enough
  }
  for (int count = 1; count < after.rows && !candidates.rows.empty(); ++count) {
    for (const bool forward : {true, false}) {
      const auto [shift, gain] = shift_gain(before, after, candidates, count, forward);
      if (gain >= worth_trying) {
        shifts.push_back(shift);
      }
    }
  }
  return shifts;
}

/// The terminal's rows as far down as a shift can reach the grid's, one
/// after the other, each of the grid's width.
struct Rows {
  int columns;
  std::vector<unsigned char> cells;

  [[nodiscard]] std::vector<unsigned char>::iterator row(int number) {
    return cells.begin() + static_cast<std::ptrdiff_t>(number - 1) * columns;
  }
};

Rows rows_of(const Grid& grid, int model_rows) {
  Rows rows{grid.columns, std::vector<unsigned char>(static_cast<std::size_t>(model_rows) *
                                                         static_cast<std::size_t>(grid.columns),
                                                     ' ')};
  std::transform(grid.cells.begin(), grid.cells.end(), rows.cells.begin(), blanked);
  return rows;
}

Grid grid_from(const Rows& rows, const Grid& like) {
  Grid grid = like;
  std::copy(rows.cells.begin(), rows.cells.begin() + static_cast<std::ptrdiff_t>(grid.cells.size()),
            grid.cells.begin());
  return grid;
}

/// Lines at..bottom move up by count; blanks come in at the bottom.
void delete_lines(Rows& rows, int at, int bottom, int count) {
  const int moved = std::min(count, bottom - at + 1);
  const auto end = rows.row(bottom + 1);
  std::rotate(rows.row(at), rows.row(at + moved), end);
  std::fill(end - static_cast<std::ptrdiff_t>(moved) * rows.columns, end, ' ');
}

/// Lines at..bottom move down by count; blanks come in at the top.
void insert_lines(Rows& rows, int at, int bottom, int count) {
  const int moved = std::min(count, bottom - at + 1);
  const auto first = rows.row(at);
  std::rotate(first, rows.row(bottom + 1 - moved), rows.row(bottom + 1));
  std::fill(first, first + static_cast<std::ptrdiff_t>(moved) * rows.columns, ' ');
}

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) {
    if (part.empty()) {
      return {};
    }
    text += part;
  }
  return text;
}

/// The region's text scrolled, by indn or rin, or by ind or ri at its edge.
std::string region_scroll(const Shift& shift, const TerminalCapabilities& terminal) {
  const std::string_view by_count =
      shift.forward ? terminal.scroll_forward(shift.count) : terminal.scroll_reverse(shift.count);
  std::string by_steps(shift.forward ? terminal.cursor_address(shift.bottom, 1)
                                     : terminal.cursor_address(shift.top, 1));
  const std::string_view step = shift.forward ? terminal.index() : terminal.reverse_index();
  for (int i = 0; i < shift.count && !step.empty() && !by_steps.empty(); ++i) {
    by_steps += step;
  }
  if (step.empty() || by_steps.empty()) {
    by_steps.clear();
  }
  if (by_count.empty() || (!by_steps.empty() && by_steps.size() < by_count.size())) {
    return by_steps;
  }
  return std::string(by_count);
}

std::optional<Shifted> by_region(const Shift& shift, const Grid& before,
                                 const TerminalCapabilities& terminal, TerminalSize size,
                                 std::size_t limit) {
  const std::string scroll = region_scroll(shift, terminal);
  const std::string bytes = joined({terminal.scroll_region(shift.top, shift.bottom), scroll,
                                    terminal.scroll_region(1, size.rows)});
  if (scroll.empty() || bytes.empty() || bytes.size() >= limit) {
    return std::nullopt;
  }
  Rows rows = rows_of(before, before.rows);
  if (shift.forward) {
    delete_lines(rows, shift.top, shift.bottom, shift.count);
  } else {
    insert_lines(rows, shift.top, shift.bottom, shift.count);
  }
  return Shifted{bytes, grid_from(rows, before), Cursor{1, 1, false, true, false}};
}

/// Whether every row of the grid below the shift's is blank: moving them
/// with the shift changes nothing of them but what comes in past the grid.
bool blank_below(const Shift& shift, const Grid& grid) {
  const auto start = grid.cells.begin() + static_cast<std::ptrdiff_t>(shift.bottom) * grid.columns;
  return std::all_of(start, grid.cells.end(),
                     [](unsigned char cell) { return blanked(cell) == ' '; });
}

/// The rows below the region put back after it (restore), or left moved.
std::optional<Shifted> by_lines(const Shift& shift, const Grid& before,
                                const TerminalCapabilities& terminal, TerminalSize size,
                                std::size_t limit, bool restore) {
  const int first_at = shift.top;
  const int then_at = shift.forward ? shift.bottom - shift.count + 1 : shift.bottom + 1;
  const auto open_or_close = [&](bool deleting, int at) {
    return joined({terminal.cursor_address(at, 1), deleting ? terminal.delete_lines(shift.count)
                                                            : terminal.insert_lines(shift.count)});
  };
  const std::string first = open_or_close(shift.forward, first_at);
  const std::string then = restore ? open_or_close(!shift.forward, then_at) : std::string();
  if (first.empty() || (restore && then.empty()) || first.size() + then.size() >= limit) {
    return std::nullopt;
  }
  const int model_rows = std::max(std::min(size.rows, 2 * before.rows + 2), before.rows);
  Rows rows = rows_of(before, model_rows);
  const auto move_lines = [&](bool deleting, int at) {
    if (deleting) {
      delete_lines(rows, at, model_rows, shift.count);
    } else {
      insert_lines(rows, at, model_rows, shift.count);
    }
  };
  move_lines(shift.forward, first_at);
  if (restore) {
    move_lines(!shift.forward, then_at);
  }
  return Shifted{first + then, grid_from(rows, before), Cursor{1, 1, false, false, false}};
}

}  // namespace

std::size_t least_shift_cost(const TerminalCapabilities& terminal, TerminalSize size) {
  // Every shift sends a scrolling region (of two rows at least; the
  // fewest digits are those of 1 and 2) or deletes or inserts lines.
  const std::string region = terminal.scroll_region(1, 2);
  std::size_t least = region.empty() ? unavailable : region.size();
  for (int count = 1; count <= size.rows; ++count) {
    least = std::min(
        {least, cost_of(terminal.delete_lines(count)), cost_of(terminal.insert_lines(count))});
  }
  return least;
}

std::vector<Shifted> shifts_worth_trying(const Grid& before, const Grid& after,
                                         const TerminalCapabilities& terminal, TerminalSize size,
                                         std::size_t limit) {
  std::vector<Shifted> tried;
  for (const Shift& shift : promising_shifts(before, after)) {
    // Both ways leave the same rows; the region's also leaves the cursor
    // at home, so the lines' way is worth planning only when it is shorter.
    std::optional<Shifted> region = by_region(shift, before, terminal, size, limit);
    std::optional<Shifted> lines =
        by_lines(shift, before, terminal, size, limit, shift.bottom < size.rows);
    if (lines && (!region || lines->bytes.size() < region->bytes.size())) {
      tried.push_back(std::move(*lines));
    }
    // Where the rows below are blank, leaving them moved may be cheaper
    // than putting them back; the plan after it writes what differs. Only
    // where the grid reaches the terminal's last row: the lines that come
    // in are the terminal's own blank ones.
    if (shift.bottom < size.rows && size.rows == before.rows && blank_below(shift, before)) {
      if (std::optional<Shifted> moved = by_lines(shift, before, terminal, size, limit, false)) {
        tried.push_back(std::move(*moved));
      }
    }
    if (region) {
      tried.push_back(std::move(*region));
    }
  }
  return tried;
}

}  // namespace tarvesto::render
