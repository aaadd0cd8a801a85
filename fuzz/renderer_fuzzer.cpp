// libFuzzer entry for the renderer: a pair of 80x25 grids made from the
// input (cells, runs of one glyph, blank rows, rows shifted as a slot list
// shifts, the cursor), one of the 14 terminal types, UTF-8 or not.
//
// The first grid is drawn on an unknown terminal, the second from it; after
// each update libvterm must show exactly that grid with the cursor where
// the update says, and in UTF-8 on an entry whose wrap waits (all but
// ansi) the second update must not exceed the shortest update the bench's
// search finds by more than 10%, and that search's own update must show the
// second grid; a third grid, the second with one row
// changed, must get the same bytes by the fast path as by the whole
// planner. A broken rule aborts, and libFuzzer keeps
// the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/escaped_text.h"
#include "render/renderer.h"
#include "renderer_checks.h"

namespace tarvesto::fuzz {

namespace {

constexpr int rows = 25;
constexpr int columns = 80;
constexpr double goal = 1.10;

/// Cells a frame of the program is made of, and a few it never shows.
unsigned char cell_from(FuzzedDataProvider& input) {
  static const std::string usual = " 0123456789.,-+=*/^()x:fghjklmnpq";
  const auto pick = input.ConsumeIntegral<std::uint8_t>();
  if (pick < 200) {
    return static_cast<unsigned char>(usual.at(pick % usual.size()));
  }
  return pick < 230 ? 196 : input.ConsumeIntegral<std::uint8_t>();
}

unsigned char& at(Grid& grid, int row, int column) {
  return grid.cells.at(static_cast<std::size_t>((row - 1) * grid.columns + column - 1));
}

/// Rows top to bottom move by count (up when forward); blanks come in.
void shift_rows(Grid& grid, int top, int bottom, int count, bool forward) {
  const Grid old = grid;
  for (int row = top; row <= bottom; ++row) {
    const int source = forward ? row + count : row - count;
    for (int column = 1; column <= columns; ++column) {
      at(grid, row, column) = source >= top && source <= bottom ? old.cell(source, column)
                                                                : static_cast<unsigned char>(' ');
    }
  }
}

void edit(Grid& grid, FuzzedDataProvider& input) {
  const int row = input.ConsumeIntegralInRange(1, rows);
  const int column = input.ConsumeIntegralInRange(1, columns);
  switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0:
      at(grid, row, column) = cell_from(input);
      break;
    case 1: {
      const int last = input.ConsumeIntegralInRange(column, columns);
      std::fill(&at(grid, row, column), &at(grid, row, last) + 1, cell_from(input));
      break;
    }
    case 2:
      for (int c = column; c <= columns; ++c) {
        at(grid, row, c) = cell_from(input);
      }
      break;
    case 3: {
      const int bottom = input.ConsumeIntegralInRange(row, rows);
      shift_rows(grid, row, bottom, input.ConsumeIntegralInRange(1, 4), input.ConsumeBool());
      break;
    }
    case 4: {
      const int last = input.ConsumeIntegralInRange(row, rows);
      std::fill(&at(grid, row, 1), &at(grid, last, columns) + 1, static_cast<unsigned char>(' '));
      break;
    }
    default:
      grid.cursor_row = row;
      grid.cursor_column = column;
      grid.cursor_visible = input.ConsumeBool();
      break;
  }
}

Grid grid_from(FuzzedDataProvider& input, Grid grid) {
  const int edits = input.ConsumeIntegralInRange(0, 24);
  for (int n = 0; n < edits && input.remaining_bytes() > 0; ++n) {
    edit(grid, input);
  }
  return grid;
}

void dump(const Grid& grid) {
  for (int row = 1; row <= grid.rows; ++row) {
    std::string text;
    for (int column = 1; column <= grid.columns; ++column) {
      const unsigned char cell = grid.cell(row, column);
      text += cell >= ' ' && cell < 127 ? static_cast<char>(cell) : '#';
    }
    std::fprintf(stderr, "%2d|%s|\n", row, text.c_str());
  }
  std::fprintf(stderr, "cursor (%d,%d) %s\n", grid.cursor_row, grid.cursor_column,
               grid.cursor_visible ? "shown" : "hidden");
}

[[noreturn]] void fail(const RenderTarget& target, const std::string& what) {
  std::fprintf(stderr, "renderer fault (%s, %s): %s\n", target.name.c_str(),
               target.terminal.utf8() ? "UTF-8" : "not UTF-8", what.c_str());
  std::abort();
}

/// A change of one row more: the fast path must send the whole planner's
/// bytes.
void check_fast_path(FuzzedDataProvider& input, const Grid& shown, const RenderTarget& target) {
  Grid third = shown;
  const int row = input.ConsumeIntegralInRange(1, rows);
  for (int column = input.ConsumeIntegralInRange(1, columns); column <= columns; ++column) {
    if (input.remaining_bytes() > 0) {
      at(third, row, column) = cell_from(input);
    }
  }
  const GridUpdate quick =
      Renderer(Planning::fast_path).grid_update(&shown, third, target.terminal, {rows, columns});
  const GridUpdate whole =
      Renderer(Planning::whole).grid_update(&shown, third, target.terminal, {rows, columns});
  if (quick.bytes != whole.bytes || !(quick.shown == whole.shown)) {
    fail(target, "one row: the fast path sends " + escape_control_characters(quick.bytes) +
                     ", the whole planner " + escape_control_characters(whole.bytes));
  }
}

/// The places dropped as beaten must never have held the cheapest way:
/// the update is the whole planner's.
void check_whole_planner(const Grid& shown, const Grid& next, const GridUpdate& update,
                         const RenderTarget& target) {
  const GridUpdate whole =
      Renderer(Planning::whole).grid_update(&shown, next, target.terminal, {rows, columns});
  if (update.bytes != whole.bytes || !(update.shown == whole.shown)) {
    fail(target, "the planner sends " + escape_control_characters(update.bytes) +
                     ", the whole planner " + escape_control_characters(whole.bytes));
  }
}

/// The second update within 1.10x of the bound; and the bound is an
/// update too: from what the first update drew, it must show the second
/// grid.
void check_bound(const GridUpdate& drawn, const Grid& second, const GridUpdate& update,
                 const RenderTarget& target) {
  const std::string bound = shortest_update_of(&drawn.shown, second, target.terminal);
  if (static_cast<double>(update.bytes.size()) > goal * static_cast<double>(bound.size())) {
    fail(target, std::to_string(update.bytes.size()) + " bytes where the shortest update has " +
                     std::to_string(bound.size()) + ": " + escape_control_characters(update.bytes));
  }
  EmulatedTerminal bounded(rows, columns, target.terminal.utf8());
  bounded.feed(target.power_on);
  bounded.feed(drawn.bytes);
  bounded.feed(bound);
  Grid claimed = second;
  if (!second.cursor_visible) {
    claimed.cursor_row = bounded.cursor_row();
    claimed.cursor_column = bounded.cursor_column();
  }
  if (const std::string wrong = mismatch(bounded, second, claimed, target); !wrong.empty()) {
    fail(target, "the bound's update: " + wrong + ": " + escape_control_characters(bound));
  }
}

}  // namespace

}  // namespace tarvesto::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvesto;
  using namespace tarvesto::fuzz;
  FuzzedDataProvider input(data, size);
  const bool utf8 = input.ConsumeBool();
  const auto& targets = render_targets(utf8);
  const RenderTarget& target =
      targets.at(input.ConsumeIntegralInRange<std::size_t>(0, targets.size() - 1));
  Grid blank;
  blank.rows = rows;
  blank.columns = columns;
  blank.cells.assign(static_cast<std::size_t>(rows) * columns, ' ');
  const Grid first = grid_from(input, blank);
  const Grid second = grid_from(input, first);

  EmulatedTerminal terminal(rows, columns, utf8);
  terminal.feed(target.power_on);
  const GridUpdate drawn = render_grid_update(nullptr, first, target.terminal, {rows, columns});
  terminal.feed(drawn.bytes);
  if (const std::string wrong = mismatch(terminal, first, drawn.shown, target); !wrong.empty()) {
    fail(target, "first grid: " + wrong + ": " + escape_control_characters(drawn.bytes));
  }
  const GridUpdate update =
      render_grid_update(&drawn.shown, second, target.terminal, {rows, columns});
  check_whole_planner(drawn.shown, second, update, target);
  terminal.feed(update.bytes);
  if (const std::string wrong = mismatch(terminal, second, update.shown, target); !wrong.empty()) {
    fail(target, "second grid: " + wrong + ": " + escape_control_characters(update.bytes));
  }
  if (std::getenv("TARVESTO_RENDERER_DUMP") != nullptr) {
    dump(drawn.shown);
    dump(second);
  }
  check_fast_path(input, update.shown, target);
  if (utf8 && target.terminal.wrap_pending()) {
    check_bound(drawn, second, update, target);
  }
  return 0;
}
