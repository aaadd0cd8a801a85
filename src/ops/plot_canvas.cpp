/*
 * Turns a range and a polynomial into marks in the page's cell array. Values become levels, levels
 * become cells counted from the bottom, and those become screen rows. Each entry point builds a
 * short-lived PlotDrawing, so the page is all that carries over between them. Its range, position,
 * size and levels per cell must be set beforehand, and the axes must come before the curve, which
 * they would otherwise overwrite.
 */
#include "ops/plot_canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "poly/running_bound_evaluation.h"

namespace tarvesto {

namespace {

/// The level a value falls in: 0 to levels - 1, or -1 below the range and
/// levels above it.
int level_of(Real y, const PlotRange& range, int levels) {
  if (y > range.y_high) {
    return levels;
  }
  // Written as a negated comparison so that a NaN, which fails both tests, also counts as below
  // the range and does not reach the cast to int.
  if (!(y >= range.y_low)) {
    return -1;
  }
  // Halved first, so that a range across most of the extended reals
  // cannot overflow.
  const Real part = (y / 2 - range.y_low / 2) / (range.y_high / 2 - range.y_low / 2);
  // With 40 levels over -1 to 1, y = 0 gives part 0.5 and level 20; y = 1 gives 40, which the
  // minimum lowers to 39.
  return std::min(static_cast<int>(std::floor(part * static_cast<Real>(levels))), levels - 1);
}

// Weights the two ends instead of adding steps to x_low, so column 0 gives x_low and the last
// column x_high without rounding drift. It needs at least two columns, or the division is by zero.
Real column_x(const PlotRange& range, int column, int columns) {
  const Real t = static_cast<Real>(column) / static_cast<Real>(columns - 1);
  return range.x_low * (1 - t) + range.x_high * t;
}

class PlotDrawing {
 public:
  PlotDrawing(PlotPage& page, CellRepertoire repertoire)
      : page_(page), repertoire_(repertoire), levels_(page.rows * page.levels_per_cell) {}

  void draw_axes() {
    const PlotRange& range = page_.range;
    // Screen rows and columns count from 1, so 0 is free to mean that the axis lies outside the
    // range. With two levels a cell, levels 20 and 21 both give cell 10.
    const int axis_row = range.y_low <= 0 && range.y_high >= 0
                             ? cell_row(level_of(0, range, levels_) / page_.levels_per_cell)
                             : 0;
    const int axis_column = range.x_low <= 0 && range.x_high >= 0 ? y_axis_column() : 0;
    if (axis_row != 0) {
      for (int c = 0; c < page_.columns; ++c) {
        cell(axis_row, c) = line(plot_cells::horizontal, plot_cells::plain_horizontal);
      }
    }
    if (axis_column != 0) {
      for (int k = 0; k < page_.rows; ++k) {
        cell(cell_row(k), axis_column - page_.left_column) =
            line(plot_cells::vertical, plot_cells::plain_vertical);
      }
    }
    // Both lines have already written this cell, so the crossing has to come last.
    if (axis_row != 0 && axis_column != 0) {
      cell(axis_row, axis_column - page_.left_column) =
          line(plot_cells::crossing, plot_cells::plain_crossing);
    }
  }

  void draw_curve(const Polynomial& curve) {
    // All levels are worked out before drawing, because a column also needs the level of the
    // column to its right.
    std::vector<int> levels;
    levels.reserve(static_cast<std::size_t>(page_.columns));
    for (int c = 0; c < page_.columns; ++c) {
      const Real x = column_x(page_.range, c, page_.columns);
      levels.push_back(level_of(horner_with_running_bound(curve, x).value, page_.range, levels_));
    }
    for (int c = 0; c < page_.columns; ++c) {
      int low = levels[c];
      int high = levels[c];
      for (const int side : {c - 1, c + 1}) {
        if (side < 0 || side >= page_.columns) {
          continue;
        }
        const int neighbour = levels[side];
        // Levels 4 and 10 meet at 7 from both sides. With 4 and 9 the halves are cut to 2, giving
        // 6 and 7, which still touch.
        high = std::max(high, levels[c] + (neighbour - levels[c]) / 2);
        low = std::min(low, levels[c] - (levels[c] - neighbour) / 2);
      }
      // Clamping drops the off-range levels -1 and levels_. Where a column and its neighbours all
      // run off the same side, low ends up above high and just the clip mark is drawn.
      draw_run(c, std::max(low, 0), std::min(high, levels_ - 1), levels[c]);
    }
  }

 private:
  /// The screen row of a cell row counted from the bottom from 0.
  [[nodiscard]] int cell_row(int from_bottom) const {
    return page_.top_row + page_.rows - 1 - from_bottom;
  }

  // Takes a screen row counted from 1 but a plot column counted from 0; at() throws if either
  // falls outside the page.
  unsigned char& cell(int row, int plot_column) {
    return page_.cells.at(row - 1).at(page_.left_column - 1 + plot_column);
  }

  [[nodiscard]] unsigned char line(unsigned char drawn, unsigned char plain) const {
    return repertoire_.line_drawing ? drawn : plain;
  }

  [[nodiscard]] int y_axis_column() const {
    const PlotRange& range = page_.range;
    // Halved like the levels, against overflow. For x from -1 to 3 over 41 columns, part is 0.5 /
    // 2 = 0.25, which puts the axis 10 columns right of the plot's first.
    const Real part = (-range.x_low / 2) / (range.x_high / 2 - range.x_low / 2);
    return page_.left_column + round_half_even(part * static_cast<Real>(page_.columns - 1));
  }

  /// Marks the levels low to high of a column, the clip mark taking the
  /// column's top or bottom cell where its own value runs off.
  void draw_run(int column, int low, int high, int own) {
    const int per_cell = page_.levels_per_cell;
    for (int level = low; level <= high; ++level) {
      const int from_bottom = level / per_cell;
      // This cell is kept for the clip mark written after the loop.
      if ((own >= levels_ && from_bottom == page_.rows - 1) || (own < 0 && from_bottom == 0)) {
        continue;
      }
      unsigned char& target = cell(cell_row(from_bottom), column);
      target = mark(target, level % per_cell == 1);
    }
    if (own >= levels_) {
      cell(cell_row(page_.rows - 1), column) = plot_cells::clipped_above;
    } else if (own < 0) {
      cell(cell_row(0), column) = plot_cells::clipped_below;
    }
  }

  /// A cell with one more point of the curve in it.
  [[nodiscard]] unsigned char mark(unsigned char cell, bool upper) const {
    if (page_.levels_per_cell == 1) {
      return plot_cells::point;
    }
    // An axis character counts as neither half, so the first point replaces it. Level 20 then
    // gives the lower half block, and level 21 turns the same cell into a full block.
    const bool had_upper = cell == plot_cells::upper_half || cell == plot_cells::full_block;
    const bool had_lower = cell == plot_cells::lower_half || cell == plot_cells::full_block;
    const bool now_upper = had_upper || upper;
    const bool now_lower = had_lower || !upper;
    if (now_upper && now_lower) {
      return plot_cells::full_block;
    }
    return now_upper ? plot_cells::upper_half : plot_cells::lower_half;
  }

  PlotPage& page_;
  CellRepertoire repertoire_;
  int levels_;
};

}  // namespace

void draw_axes(PlotPage& page, CellRepertoire repertoire) {
  PlotDrawing(page, repertoire).draw_axes();
}

void draw_curve(PlotPage& page, const Polynomial& curve) {
  // The empty repertoire has no effect here: the curve's characters depend on the page's levels
  // per cell, not on line drawing.
  PlotDrawing(page, {}).draw_curve(curve);
}

}  // namespace tarvesto
