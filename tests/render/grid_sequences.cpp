#include "grid_sequences.h"

#include <algorithm>
#include <random>
#include <string_view>

#include "console/escaped_text.h"
#include "render/renderer.h"

namespace tarvesto::verification {

namespace {

constexpr unsigned char line_cell = 196;

/// Picks from the engine's own output, so that a seed makes the same grids
/// with any standard library.
class Picker {
 public:
  explicit Picker(std::uint32_t seed) : engine_(seed) {}
  int in(int low, int high) {
    return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1));
  }
  bool one_in(int n) { return in(1, n) == 1; }

 private:
  std::mt19937 engine_;
};

unsigned char text_cell(Picker& pick) {
  static constexpr std::string_view usual = " 0123456789.,-+=*/^()x:fghpqABCDEF";
  return pick.one_in(12) ? line_cell
                         : static_cast<unsigned char>(
                               usual.at(static_cast<std::size_t>(pick.in(0, usual.size() - 1))));
}

/// One row of a frame: blank, text of some length (now and then to the
/// last column, or one short of it, where the cursor stops in the last
/// column without waiting to wrap), or a run of one glyph behind a little
/// text.
std::vector<unsigned char> row_cells(Picker& pick, int columns) {
  std::vector<unsigned char> row(static_cast<std::size_t>(columns), ' ');
  const int kind = pick.in(0, 9);
  if (kind < 2) {
    return row;
  }
  const int length = kind < 3 ? columns : kind == 3 ? columns - 1 : pick.in(10, columns);
  if (kind == 9) {
    const int start = pick.in(1, 12);
    const unsigned char glyph = pick.one_in(2) ? line_cell : static_cast<unsigned char>('=');
    std::fill(row.begin() + start, row.begin() + length, glyph);
    std::generate(row.begin(), row.begin() + start, [&] { return text_cell(pick); });
    return row;
  }
  std::generate(row.begin(), row.begin() + length, [&] { return text_cell(pick); });
  return row;
}

void set_row(Grid& grid, int row, const std::vector<unsigned char>& cells) {
  std::copy(cells.begin(), cells.end(),
            grid.cells.begin() + static_cast<std::ptrdiff_t>(row - 1) * grid.columns);
}

std::vector<unsigned char> row_of(const Grid& grid, int row) {
  const auto start = grid.cells.begin() + static_cast<std::ptrdiff_t>(row - 1) * grid.columns;
  return {start, start + grid.columns};
}

/// Rows top to bottom move count rows up or down; new rows come in where
/// the band opens.
void move_band(Grid& grid, Picker& pick) {
  const int count = pick.in(1, 3);
  const int top = pick.in(1, grid.rows - count);
  const int bottom = pick.in(top + count, grid.rows);
  const bool up = pick.one_in(2);
  const Grid old = grid;
  for (int row = top; row <= bottom; ++row) {
    const int source = up ? row + count : row - count;
    set_row(
        grid, row,
        source >= top && source <= bottom ? row_of(old, source) : row_cells(pick, grid.columns));
  }
}

void change_cells(Grid& grid, Picker& pick) {
  for (int n = pick.in(0, 3); n > 0; --n) {
    const int row = pick.in(1, grid.rows);
    if (pick.one_in(2)) {
      set_row(grid, row, row_cells(pick, grid.columns));
    } else {
      // The first column often: where a glyph after a wrap would land.
      const int column = pick.one_in(3) ? 0 : pick.in(0, grid.columns - 1);
      grid.cells.at(static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(grid.columns) +
                    static_cast<std::size_t>(column)) = text_cell(pick);
    }
  }
}

/// The cursor anywhere, shown or hidden; hidden in the last column now and
/// then, where a terminal may hold it waiting to wrap.
void place_cursor(Grid& grid, Picker& pick) {
  grid.cursor_row = pick.in(1, grid.rows);
  grid.cursor_column = pick.one_in(4) ? grid.columns : pick.in(1, grid.columns);
  grid.cursor_visible = !pick.one_in(3);
}

/// Where the next glyph is typed, on a line that goes on at the start of
/// the next row after the column before the last, as the editor's does.
struct Typing {
  int row;
  int column;
};

/// One glyph typed, nothing else changed, the cursor hidden: the update
/// that follows one which wrote the column before the last starts with the
/// cursor in the last column, not waiting to wrap.
void type_one(Grid& grid, Picker& pick, Typing& at) {
  unsigned char glyph = text_cell(pick);
  glyph = glyph == ' ' ? static_cast<unsigned char>('x') : glyph;
  grid.cells.at(static_cast<std::size_t>(at.row - 1) * static_cast<std::size_t>(grid.columns) +
                static_cast<std::size_t>(at.column - 1)) = glyph;
  if (++at.column == grid.columns) {
    at = {at.row % grid.rows + 1, 1};
  }
  grid.cursor_row = at.row;
  grid.cursor_column = at.column;
  grid.cursor_visible = false;
}

std::string wrong_below(const fuzz::EmulatedTerminal& shows, int grid_rows) {
  for (int row = grid_rows + 1; row <= shows.rows(); ++row) {
    if (!shows.row(row).empty()) {
      return "row " + std::to_string(row) + " below the grid shows \"" + shows.row(row) + "\"";
    }
  }
  return {};
}

}  // namespace

std::vector<Grid> seeded_grids(std::uint32_t seed, int rows, int columns, int count) {
  Picker pick(seed);
  Grid grid;
  grid.rows = rows;
  grid.columns = columns;
  grid.cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), ' ');
  for (int row = 1; row <= rows; ++row) {
    set_row(grid, row, row_cells(pick, columns));
  }
  place_cursor(grid, pick);
  std::vector<Grid> grids = {grid};
  Typing typing{pick.in(1, rows), pick.in(columns - 6, columns - 1)};
  while (static_cast<int>(grids.size()) < count) {
    if (pick.one_in(3)) {
      type_one(grid, pick, typing);
    } else {
      move_band(grid, pick);
      change_cells(grid, pick);
      place_cursor(grid, pick);
    }
    grids.push_back(grid);
  }
  return grids;
}

std::string first_wrong_grid(const std::vector<Grid>& grids, const fuzz::RenderTarget& target,
                             TerminalSize size, bool last_cell_reached) {
  fuzz::EmulatedTerminal terminal(size.rows, size.columns, target.terminal.utf8());
  terminal.feed(target.power_on);
  Renderer renderer;
  Grid shown;
  for (std::size_t k = 0; k < grids.size(); ++k) {
    const GridUpdate update =
        renderer.grid_update(k == 0 ? nullptr : &shown, grids[k], target.terminal, size);
    terminal.feed(update.bytes);
    Grid expected = grids[k];
    if (!last_cell_reached && expected.rows == size.rows && expected.columns == size.columns) {
      expected.cells.back() = ' ';
    }
    std::string wrong = fuzz::mismatch(terminal, expected, update.shown, target);
    if (wrong.empty()) {
      wrong = wrong_below(terminal, grids[k].rows);
    }
    if (!wrong.empty()) {
      // The bytes' start, which is where a wrong shift shows.
      return "grid " + std::to_string(k) + ": " + wrong + "; sent " +
             escape_control_characters(update.bytes).substr(0, 400);
    }
    shown = update.shown;
  }
  return {};
}

}  // namespace tarvesto::verification
