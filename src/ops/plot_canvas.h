// The plot area of the plot page: its axes and its curve, drawn into the
// page's cells by the rules of ops/plot_page.h (what each column and each
// level stands for, where the axes stand, how the curve is joined and
// clipped).
#pragma once

#include "console/cell_repertoire.h"
#include "ops/plot_area.h"
#include "poly/polynomial.h"

namespace tarvesto {

/// The x axis along the cell of y = 0 and the y axis down the column
/// nearest to x = 0, where each lies in the range: box lines where the
/// terminal shows them, "-", "|" and "+" where not.
void draw_axes(PlotPage& page, CellRepertoire repertoire);

/// The curve over whatever is drawn, in half blocks where the page has two
/// levels a cell, in "*" where it has one, with its clip marks.
void draw_curve(PlotPage& page, const Polynomial& curve);

}  // namespace tarvesto
