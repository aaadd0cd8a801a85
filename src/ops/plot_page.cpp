/*
 * Plans the whole page as an array of cells and then copies it to the console. Planning works from
 * the bottom up: the root and turning point lists are measured first, and the plot gets the rows
 * they leave. The width of the y labels likewise decides where the plot begins. Drawing the plan
 * needs no further calculation, apart from row 1, which is written from the slot.
 */
#include "ops/plot_page.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "console/layout.h"
#include "console/number_text.h"
#include "ops/plot_canvas.h"
#include "poly/display.h"
#include "poly/real_roots.h"

namespace tarvesto {

namespace {

constexpr int plot_top_row = 3;
constexpr int pause_row = Screen::rows;
constexpr int last_list_row = pause_row - 1;
constexpr std::string_view pause_text = "Press any key";

using Cells = decltype(PlotPage::cells);

// Positions count from 1 and the array from 0. Text does not wrap here: a character past the last
// column makes at() throw.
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

// Laid out from row 1, the last row reached is also the number of rows used.
int rows_taken(const std::vector<std::string>& pieces) { return last_row(pieces, {1, 1}); }

void put_pieces(Cells& cells, const std::vector<std::string>& pieces, int row) {
  const std::vector<Landing> landings = place_pieces(pieces, {row, 1});
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    put_text(cells, landings[i].first, pieces[i]);
  }
}

void put_ranges(PlotPage& page) {
  const std::string y_high = without_leading_blanks(number_to_text(page.range.y_high));
  const std::string y_low = without_leading_blanks(number_to_text(page.range.y_low));
  // Labels are right-aligned and leave one blank column before the plot. With left_column 7 the
  // width is 5, so a label of four characters starts in column 2 and ends in column 5.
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
  // The range is chosen from the roots and turning points, so both must be found first.
  page.range = choose_plot_range(polynomial, page.roots, page.turning_points);
  const std::vector<std::string> roots =
      list_pieces("Roots:", page.roots, has_roots_beyond_range(polynomial));
  const std::vector<std::string> turns = list_pieces(
      "Turning points:", page.turning_points, has_roots_beyond_range(derivative_of(polynomial)));
  // With one row for each list, the roots go on row 24 - 1 - 1 + 1 = 23 and the turning points on
  // row 24. The plot then has 23 - 1 - 3 = 19 rows, 3 to 21, and row 22 is left for the x range.
  // Longer lists shrink the plot.
  const int roots_row = last_list_row - rows_taken(turns) - rows_taken(roots) + 1;
  page.top_row = plot_top_row;
  page.rows = roots_row - 1 - plot_top_row;
  const std::size_t label_width =
      std::max(without_leading_blanks(number_to_text(page.range.y_high)).size(),
               without_leading_blanks(number_to_text(page.range.y_low)).size());
  // The wider y label sets the margin, so neither label can run into the plot.
  page.left_column = static_cast<int>(label_width) + 2;
  page.columns = Screen::columns - page.left_column + 1;
  page.levels_per_cell = repertoire.half_blocks ? 2 : 1;
  // From here on the page's position, size and levels are read, so they must all be set by now.
  // The curve follows the axes because it is drawn over them.
  draw_axes(page, repertoire);
  draw_curve(page, at_true_degree(polynomial));
  put_ranges(page);
  put_pieces(page.cells, roots, roots_row);
  put_pieces(page.cells, turns, roots_row + rows_taken(roots));
  put_text(page.cells, {pause_row, 1}, pause_text);
  return page;
}

void draw_plot_page(Console& console, const Slot& slot, const PlotPage& page) {
  // Cells holding 0 are skipped below, so without clearing, old text would show through them.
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
  // Cells are written by position, so the cursor is put after the pause text, in column 14.
  console.set_cursor(pause_row, static_cast<int>(pause_text.size()) + 1);
}

}  // namespace tarvesto
