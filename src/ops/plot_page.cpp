#include "ops/plot_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "console/layout.h"
#include "console/number_text.h"
#include "poly/bounded_evaluation.h"
#include "poly/display.h"
#include "poly/real_roots.h"

namespace tarvesto {

namespace {

constexpr int plot_top_row = 3;
constexpr int pause_row = Screen::rows;
constexpr int last_list_row = pause_row - 1;
constexpr std::string_view pause_text = "Press any key";

using Cells = decltype(PlotPage::cells);

void put_text(Cells& cells, Position at, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    cells.at(at.row - 1).at(at.column - 1 + i) = static_cast<unsigned char>(text[i]);
  }
}

constexpr std::array<std::string_view, 5> beyond_words = {"(more", "beyond", "the", "largest",
                                                          "number)"};

/// A list's title and then a blank and a number for each value, each a
/// piece of its own so that a row never ends inside a number; and a note
/// where more lie beyond what a number can hold.
std::vector<std::string> list_pieces(std::string_view title, const std::vector<Real>& values,
                                     bool more_beyond) {
  std::vector<std::string> pieces{std::string(title)};
  if (values.empty() && !more_beyond) {
    pieces.emplace_back(" ");
    pieces.emplace_back("none");
  }
  for (const Real value : values) {
    pieces.emplace_back(" ");
    pieces.push_back(number_to_text(value));
  }
  if (more_beyond) {
    for (const std::string_view word : beyond_words) {
      pieces.emplace_back(" ");
      pieces.emplace_back(word);
    }
  }
  return pieces;
}

int rows_taken(const std::vector<std::string>& pieces) { return last_row(pieces, {1, 1}); }

void put_pieces(Cells& cells, const std::vector<std::string>& pieces, int row) {
  const std::vector<Landing> landings = place_pieces(pieces, {row, 1});
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    put_text(cells, landings[i].first, pieces[i]);
  }
}

/// The level a value falls in: 0 to levels - 1, or -1 below the range and
/// levels above it.
int level_of(Real y, const PlotRange& range, int levels) {
  if (y > range.y_high) {
    return levels;
  }
  if (!(y >= range.y_low)) {
    return -1;
  }
  // Halved first, so that a range across most of the extended reals
  // cannot overflow.
  const Real part = (y / 2 - range.y_low / 2) / (range.y_high / 2 - range.y_low / 2);
  return std::min(static_cast<int>(std::floor(part * static_cast<Real>(levels))), levels - 1);
}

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
    if (axis_row != 0 && axis_column != 0) {
      cell(axis_row, axis_column - page_.left_column) =
          line(plot_cells::crossing, plot_cells::plain_crossing);
    }
  }

  void draw_curve(const Polynomial& curve) {
    std::vector<int> levels;
    levels.reserve(static_cast<std::size_t>(page_.columns));
    for (int c = 0; c < page_.columns; ++c) {
      const Real x = column_x(page_.range, c, page_.columns);
      levels.push_back(level_of(horner_with_rounding_bound(curve, x).value, page_.range, levels_));
    }
    for (int c = 0; c < page_.columns; ++c) {
      int low = levels[c];
      int high = levels[c];
      for (const int side : {c - 1, c + 1}) {
        if (side < 0 || side >= page_.columns) {
          continue;
        }
        const int neighbour = levels[side];
        high = std::max(high, levels[c] + (neighbour - levels[c]) / 2);
        low = std::min(low, levels[c] - (levels[c] - neighbour) / 2);
      }
      draw_run(c, std::max(low, 0), std::min(high, levels_ - 1), levels[c]);
    }
  }

 private:
  /// The screen row of a cell row counted from the bottom from 0.
  [[nodiscard]] int cell_row(int from_bottom) const {
    return page_.top_row + page_.rows - 1 - from_bottom;
  }

  unsigned char& cell(int row, int plot_column) {
    return page_.cells.at(row - 1).at(page_.left_column - 1 + plot_column);
  }

  [[nodiscard]] unsigned char line(unsigned char drawn, unsigned char plain) const {
    return repertoire_.line_drawing ? drawn : plain;
  }

  [[nodiscard]] int y_axis_column() const {
    const PlotRange& range = page_.range;
    const Real part = (-range.x_low / 2) / (range.x_high / 2 - range.x_low / 2);
    return page_.left_column + round_half_even(part * static_cast<Real>(page_.columns - 1));
  }

  /// Marks the levels low to high of a column, the clip mark taking the
  /// column's top or bottom cell where its own value runs off.
  void draw_run(int column, int low, int high, int own) {
    const int per_cell = page_.levels_per_cell;
    for (int level = low; level <= high; ++level) {
      const int from_bottom = level / per_cell;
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

void put_ranges(PlotPage& page) {
  const std::string y_high = without_leading_blanks(number_to_text(page.range.y_high));
  const std::string y_low = without_leading_blanks(number_to_text(page.range.y_low));
  const int label_width = static_cast<int>(page.left_column) - 2;
  put_text(page.cells, {page.top_row, label_width - static_cast<int>(y_high.size()) + 1}, y_high);
  put_text(page.cells,
           {page.top_row + page.rows - 1, label_width - static_cast<int>(y_low.size()) + 1}, y_low);
  const int x_row = page.top_row + page.rows;
  const std::string x_low = without_leading_blanks(number_to_text(page.range.x_low));
  const std::string x_high = without_leading_blanks(number_to_text(page.range.x_high));
  put_text(page.cells, {x_row, page.left_column}, x_low);
  put_text(page.cells, {x_row, Screen::columns - static_cast<int>(x_high.size()) + 1}, x_high);
}

}  // namespace

PlotPage plan_plot_page(const Polynomial& polynomial, CellRepertoire repertoire) {
  PlotPage page;
  page.roots = real_roots(polynomial);
  page.turning_points = turning_points(polynomial);
  page.range = choose_plot_range(polynomial, page.roots, page.turning_points);
  const std::vector<std::string> roots =
      list_pieces("Roots:", page.roots, has_roots_beyond_range(polynomial));
  const std::vector<std::string> turns = list_pieces(
      "Turning points:", page.turning_points, has_roots_beyond_range(derivative_of(polynomial)));
  const int roots_row = last_list_row - rows_taken(turns) - rows_taken(roots) + 1;
  page.top_row = plot_top_row;
  page.rows = roots_row - 1 - plot_top_row;
  const std::size_t label_width =
      std::max(without_leading_blanks(number_to_text(page.range.y_high)).size(),
               without_leading_blanks(number_to_text(page.range.y_low)).size());
  page.left_column = static_cast<int>(label_width) + 2;
  page.columns = Screen::columns - page.left_column + 1;
  page.levels_per_cell = repertoire.half_blocks ? 2 : 1;
  PlotDrawing drawing(page, repertoire);
  drawing.draw_axes();
  drawing.draw_curve(at_true_degree(polynomial));
  put_ranges(page);
  put_pieces(page.cells, roots, roots_row);
  put_pieces(page.cells, turns, roots_row + rows_taken(roots));
  put_text(page.cells, {pause_row, 1}, pause_text);
  return page;
}

void draw_plot_page(Console& console, const Slot& slot, const PlotPage& page) {
  console.clear_screen();
  console.set_cursor(1, 1);
  write_polynomial_within_row(console, slot);
  for (int row = 2; row <= Screen::rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      const unsigned char cell = page.cells.at(row - 1).at(column - 1);
      if (cell != 0) {
        console.write_cell(row, column, static_cast<char>(cell));
      }
    }
  }
  console.set_cursor(pause_row, static_cast<int>(pause_text.size()) + 1);
}

}  // namespace tarvesto
