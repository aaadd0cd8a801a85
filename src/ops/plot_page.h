// The plot page behind "v": a polynomial's curve over the range chosen for
// it, with its roots and turning points listed below.
//
// Row 1 holds the polynomial's row as the slot list writes it; row 2 stays
// blank (a 24-row terminal leaves it out); the plot fills the rows from 3 to
// the one above the x range; the lists of roots and of turning points take
// the rows above row 25, which holds "Press any key"; where some lie beyond
// the largest number, which no text can show, a list says so after its
// numbers. The y range stands
// left of the plot, its high end on the plot's top row and its low end on
// the bottom row; the x range stands on the row below, its low end under
// the plot's first column and its high end ending in column 80.
//
// Column c of the plot's W columns stands for x = x_low (1 - c/(W-1)) +
// x_high c/(W-1), so the first and last columns are the range's ends. Its
// cells hold levels of y from the bottom up, each covering an equal part
// of [y_low, y_high] (the top level including y_high): two levels a cell
// where the terminal shows the half blocks, one where it does not. The
// curve marks the level that the polynomial's value at the column's x falls
// in, and the levels half the way towards those of the neighbouring
// columns, so that a steep curve stays joined. A value above y_high puts
// the clip mark "^" into the column's top cell, one below y_low "v" into
// its bottom cell. The x axis runs along the cell that holds the level of
// y = 0 and the y axis down the column nearest to x = 0, each where it lies
// in the range; the curve is drawn over them. Nothing is written into a
// cell by moving the cursor, so the page never scrolls.
#pragma once

#include "console/cell_repertoire.h"
#include "console/console.h"
#include "ops/plot_area.h"  // IWYU pragma: export
#include "poly/polynomial.h"
#include "poly/table.h"

namespace tarvesto {

/// Plans the page of a polynomial that is not the zero polynomial and has
/// only finite coefficients.
[[nodiscard]] PlotPage plan_plot_page(const Polynomial& polynomial, CellRepertoire repertoire);

/// Clears the screen and draws the slot's row on row 1 and the page below.
void draw_plot_page(Console& console, const Slot& slot, const PlotPage& page);

}  // namespace tarvesto
