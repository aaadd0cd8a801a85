// The plot page's data: its cells and where its plot stands in them, and
// the code page bytes it draws with. ops/plot_page.h plans and draws the
// page; ops/plot_canvas.h draws its axes and curve.
#pragma once

#include <array>
#include <vector>

#include "console/real.h"
#include "console/screen.h"
#include "poly/plot_range.h"

namespace tarvesto {

/// The code page bytes the page draws with.
namespace plot_cells {
inline constexpr unsigned char upper_half = 223;
inline constexpr unsigned char lower_half = 220;
inline constexpr unsigned char full_block = 219;
/// A point where the half blocks do not show.
inline constexpr unsigned char point = '*';
inline constexpr unsigned char horizontal = 196;
inline constexpr unsigned char vertical = 179;
inline constexpr unsigned char crossing = 197;
inline constexpr unsigned char plain_horizontal = '-';
inline constexpr unsigned char plain_vertical = '|';
inline constexpr unsigned char plain_crossing = '+';
inline constexpr unsigned char clipped_above = '^';
inline constexpr unsigned char clipped_below = 'v';
}  // namespace plot_cells

struct PlotPage {
  PlotRange range;
  std::vector<Real> roots;
  std::vector<Real> turning_points;
  /// The plot's top row and first column, and its size in cells.
  int top_row = 0;
  int left_column = 0;
  int rows = 0;
  int columns = 0;
  /// Levels of y a cell: 2 with half blocks, 1 without.
  int levels_per_cell = 1;
  /// The page's cells, [row - 1][column - 1]; row 1 is left to the
  /// polynomial's row and is blank here. A 0 cell is left as it is.
  std::array<std::array<unsigned char, Screen::columns>, Screen::rows> cells{};
};

}  // namespace tarvesto
