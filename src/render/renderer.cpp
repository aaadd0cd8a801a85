#include "render/renderer.h"

#include <algorithm>
#include <optional>

#include "render/renderer_plan.h"
#include "render/renderer_shift.h"
#include "render/typed_run.h"
#include "render/update_bound.h"

namespace tarvesto {

namespace {

using render::Cursor;
using render::Plan;
using render::Planner;

Grid blank_like(const Grid& grid) {
  Grid blank = grid;
  std::fill(blank.cells.begin(), blank.cells.end(), static_cast<unsigned char>(' '));
  blank.cursor_row = 1;
  blank.cursor_column = 1;
  return blank;
}

/// The terminal brought to a known state: the alternate set enabled where
/// the entry asks for it, then cleared (or homed and erased below).
std::string clearing(const TerminalCapabilities& terminal) {
  std::string bytes(terminal.enable_alternate());
  if (!terminal.clear_screen().empty()) {
    bytes += terminal.clear_screen();
  } else {
    bytes += terminal.cursor_address(1, 1);
    bytes += terminal.erase_below();
  }
  return bytes;
}

TerminalSize size_for(const Grid& grid, TerminalSize size) {
  return {size.rows > 0 ? size.rows : grid.rows, size.columns > 0 ? size.columns : grid.columns};
}

/// The next grid with the last cell of its last row as the one before has it.
Grid with_last_cell_of(const Grid& next, const Grid& before) {
  Grid kept = next;
  kept.cells.back() = before.cells.back();
  return kept;
}

/// Where nothing placed the cursor since lines moved, it is placed, so
/// that the next update starts from a known cell.
void place_cursor(Plan& plan, const Grid& next, const TerminalCapabilities& terminal) {
  if (!plan.cursor.known) {
    plan.bytes += terminal.cursor_address(next.cursor_row, next.cursor_column);
    plan.cursor = {next.cursor_row, next.cursor_column, false, true};
  }
}

/// A frame's cells into a grid, whose storage is reused.
void fill_grid(Grid& grid, const Frame& frame) {
  grid.rows = shown_rows(frame.view);
  grid.columns = Screen::columns;
  grid.cells.clear();
  for (int row = 0; row < grid.rows; ++row) {
    const Frame::Row& cells = frame.rows.at(static_cast<std::size_t>(row));
    grid.cells.insert(grid.cells.end(), cells.begin(), cells.end());
  }
  grid.cursor_row = frame.cursor_row;
  grid.cursor_column = frame.cursor_column;
  grid.cursor_visible = frame.cursor_visible;
}

/// Where the cursor is. A hidden cursor left in the last column may wait
/// to wrap: it is moved as such. A shown one was placed there by a move,
/// which ends the wait.
Cursor start_of(const Grid& before, bool known, TerminalSize size) {
  const bool last_column =
      before.cursor_column >= size.columns && !(known && before.cursor_visible);
  return {before.cursor_row, before.cursor_column, last_column, true,
          last_column && known && before.cursor_waits};
}

}  // namespace

Grid grid_of(const Frame& frame) {
  Grid grid;
  fill_grid(grid, frame);
  return grid;
}

GridUpdate render_grid_update(const Grid* shown, const Grid& next,
                              const TerminalCapabilities& terminal, TerminalSize size) {
  return Renderer().grid_update(shown, next, terminal, size);
}

FrameUpdate render_update(const Frame* shown, const Frame& next,
                          const TerminalCapabilities& terminal, TerminalSize size) {
  return Renderer().update(shown, next, terminal, size);
}

Renderer::Renderer(Planning planning)
    : planning_(planning), scratch_(std::make_unique<render::Scratch>()) {}
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;
Renderer::~Renderer() = default;

GridUpdate Renderer::grid_update(const Grid* shown, const Grid& next,
                                 const TerminalCapabilities& terminal, TerminalSize size) {
  const TerminalSize terminal_size = size_for(next, size);
  const bool known = shown != nullptr && shown->rows == next.rows && shown->columns == next.columns;
  std::string prefix;
  Grid blank;
  if (!known) {
    blank = blank_like(next);
    prefix = clearing(terminal);
  }
  const Grid& before = known ? *shown : blank;
  const Cursor start = start_of(before, known, terminal_size);
  if (known && planning_ == Planning::fast_path) {
    if (std::optional<GridUpdate> typed =
            typed_update(before, next, start, terminal, terminal_size)) {
      return std::move(*typed);
    }
  }
  scratch_->start_frame();
  scratch_->drop_beaten = planning_ == Planning::fast_path;
  std::optional<Plan> planned = Planner(before, next, terminal, terminal_size, *scratch_)
                                    .plan(start, known, known && before.cursor_visible);
  // Only the last cell of the last row can be out of reach: on an entry
  // whose margins do not wait, with no character to insert, writing it
  // would scroll. It then keeps what the terminal shows.
  const Grid shown_next = planned ? Grid() : with_last_cell_of(next, before);
  const Grid& target = planned ? next : shown_next;
  if (!planned) {
    scratch_->start_frame();  // what was made for the next grid does not hold for the target
    planned = Planner(before, target, terminal, terminal_size, *scratch_)
                  .plan(start, known, known && before.cursor_visible);
  }
  Plan best = std::move(planned.value());
  place_cursor(best, target, terminal);
  shift_where_it_may_win(best, before, target, terminal, terminal_size, known);
  GridUpdate update{prefix + best.bytes, target};
  update.shown.cursor_row = best.cursor.row;
  update.shown.cursor_column = best.cursor.column;
  update.shown.cursor_waits = best.cursor.wraps;
  return update;
}

/// A key typed where the cursor stands, which no shift beats: a shift
/// costs no less than the fewest bytes, which the glyphs are.
std::optional<GridUpdate> Renderer::typed_update(const Grid& before, const Grid& next,
                                                 const render::Cursor& start,
                                                 const TerminalCapabilities& terminal,
                                                 TerminalSize size) {
  std::optional<Plan> typed = render::typed_run(before, next, start, terminal, size);
  if (!typed ||
      (typed->bytes.size() > 1 && typed->bytes.size() > render::least_shift_cost(terminal, size))) {
    return std::nullopt;
  }
  GridUpdate update{std::move(typed->bytes), next};
  update.shown.cursor_row = typed->cursor.row;
  update.shown.cursor_column = typed->cursor.column;
  update.shown.cursor_waits = false;
  return update;
}

void Renderer::shift_where_it_may_win(Plan& best, const Grid& before, const Grid& next,
                                      const TerminalCapabilities& terminal, TerminalSize size,
                                      bool known) {
  // The fast path: within one row, an update that costs no more than any
  // shift cannot be beaten by one.
  // A shift sends bytes of its own, so none beats an update of a byte.
  const bool fast =
      known && planning_ == Planning::fast_path && render::only_changed_row(before, next) >= 0 &&
      (best.bytes.size() <= 1 || best.bytes.size() <= render::least_shift_cost(terminal, size));
  // Where nothing was known the screen was cleared: shifting its blank
  // rows leaves it as it is.
  if (!fast && known) {
    try_shifts(best, before, next, terminal, size, before.cursor_visible, known);
  }
}

/// The best plan replaced by a shift of rows and a plan after it, where
/// one comes out shorter.
void Renderer::try_shifts(Plan& best, const Grid& before, const Grid& next,
                          const TerminalCapabilities& terminal, TerminalSize size,
                          bool visible_before, bool known) {
  for (const render::Shifted& shift :
       render::shifts_worth_trying(before, next, terminal, size, best.bytes.size())) {
    if (shift.bytes.size() + render::fewest_update_bytes(shift.before, next, terminal) >=
        best.bytes.size()) {
      continue;  // the shift and the least that must follow it cost as much as the best
    }
    // Only a plan shorter than what the shift leaves of the best is wanted.
    std::optional<Plan> plan =
        Planner(shift.before, next, terminal, size, *scratch_)
            .plan(shift.cursor, known, visible_before, best.bytes.size() - shift.bytes.size());
    if (!plan) {
      continue;
    }
    place_cursor(*plan, next, terminal);  // compared with what it really sends
    if (shift.bytes.size() + plan->bytes.size() < best.bytes.size()) {
      best = {shift.bytes + plan->bytes, plan->cursor};
    }
  }
}

FrameUpdate Renderer::update(const Frame* shown, const Frame& next,
                             const TerminalCapabilities& terminal, TerminalSize size) {
  const bool known = shown != nullptr && shown->view == next.view;
  if (known) {
    fill_grid(shown_grid_, *shown);
  }
  fill_grid(next_grid_, next);
  GridUpdate update = grid_update(known ? &shown_grid_ : nullptr, next_grid_, terminal, size);
  FrameUpdate result{std::move(update.bytes), next};
  result.shown.cursor_row = update.shown.cursor_row;
  result.shown.cursor_column = update.shown.cursor_column;
  return result;
}

}  // namespace tarvesto
