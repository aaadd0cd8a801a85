/*
 * Runs the plot command on a scripted keyboard and checks the resulting screen cell by cell
 * against values computed in Wide arithmetic. show_page returns the screen together with the plan
 * of the page, and the plan tells the checks where the plot stands and what range it covers. Curve
 * heights are compared as levels counted from the bottom, one to a cell or, with half blocks, two.
 * Separate expect functions judge the curve, the two axes and the listed roots; the parameterized
 * test calls them once it has checked the page's layout.
 */
#include "ops/plot_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "console/number_text.h"
#include "console/screen_text.h"
#include "ops/plot_command.h"
#include "poly/real_roots.h"
#include "support/polynomial_cases.h"
#include "support/wide_evaluation.h"

namespace tarvesto {
namespace {

using testing::extended_rounding_bound;
using testing::polynomial_cases;
using testing::PolynomialCase;
using testing::Wide;
using testing::wide_abs;
using testing::wide_sign;
using testing::wide_value;

constexpr CellRepertoire everything{true, true};
constexpr CellRepertoire plain{false, false};

/// The page as the command leaves it, the polynomial stored in slot 1.
struct ShownPage {
  Screen screen;
  PlotPage plan;
  Key closing = Key::of(' ');
};

ShownPage show_page(const Polynomial& polynomial, CellRepertoire repertoire) {
  ShownPage shown;
  PolynomialTable table;
  table.slot(1).polynomial = polynomial;
  condense_table(table);
  // "1" and Enter choose the slot, and "q" is the key that closes the page; the test expects it
  // back as the closing key.
  ScriptedKeyboard keyboard("1\rq", repertoire);
  Console console(shown.screen, keyboard);
  shown.closing = plot_command(console, table).value_or(Key::of(' '));
  // The plan is computed a second time from the same polynomial and repertoire, so it describes
  // the screen only as long as the command plans its page from the same inputs.
  shown.plan = plan_plot_page(polynomial, repertoire);
  return shown;
}

/// The level of y among levels equal parts of the y range: -1 below it,
/// levels above it.
int wide_level(Wide y, const PlotRange& range, int levels) {
  const Wide low = range.y_low;
  const Wide high = range.y_high;
  if (y > high) {
    return levels;
  }
  if (y < low) {
    return -1;
  }
  // The cast rounds down because y is not below low here. In a range of 0 to 10 with 24 levels, 5
  // falls in level 12, while 10 itself would give 24 and is held to the top level, 23.
  const auto level = static_cast<int>((y - low) / (high - low) * levels);
  return std::min(level, levels - 1);
}

/// The levels that f at the column's x may fall in, rounding allowed for:
/// that of the evaluation's bound, and that of x itself, which is one
/// rounding of a sum away from the exact x.
std::pair<int, int> expected_levels(const Polynomial& polynomial, const PlotPage& page,
                                    int column) {
  const Wide low = page.range.x_low;
  const Wide high = page.range.x_high;
  // The first column stands at x_low and the last at x_high, so there is one step fewer than there
  // are columns.
  const Wide x = low + (high - low) * column / (page.columns - 1);
  const Wide unit = static_cast<Wide>(std::numeric_limits<Real>::epsilon());
  const Wide x_slack = 4 * unit * std::max(wide_abs(low), wide_abs(high));
  const Wide slope = wide_abs(wide_value(derivative_of(polynomial), x));
  // An error in x moves f by about the slope times that error, so the slack in x is turned into
  // one in y and added to the evaluation's own bound.
  const Wide slack = 4 * extended_rounding_bound(polynomial, x) + 2 * slope * x_slack;
  const Wide value = wide_value(polynomial, x);
  const int levels = page.rows * page.levels_per_cell;
  if (!(wide_abs(value) <= static_cast<Wide>(std::numeric_limits<Real>::max()))) {
    // Beyond every extended real: off the plot on its side.
    const int off = value > 0 ? levels : -1;
    return {off, off};
  }
  // Both ends are inclusive, and either may be -1 or levels when the slack reaches past the edge
  // of the plot.
  return {wide_level(value - slack, page.range, levels),
          wide_level(value + slack, page.range, levels)};
}

unsigned char plot_cell(const ShownPage& shown, int from_bottom, int column) {
  const PlotPage& page = shown.plan;
  // Screen rows count downwards and from_bottom upwards: with top_row 3 and 20 rows, 0 is screen
  // row 22 and 19 is row 3.
  return shown.screen.cell(page.top_row + page.rows - 1 - from_bottom, page.left_column + column);
}

bool holds_point(unsigned char cell, int level, int per_cell) {
  if (per_cell == 1) {
    return cell == plot_cells::point;
  }
  // With two levels to a cell the odd one is the upper half: level 7 is the upper half of cell 3.
  // A full block shows both levels, so it counts for either.
  const unsigned char half = level % 2 == 1 ? plot_cells::upper_half : plot_cells::lower_half;
  return cell == half || cell == plot_cells::full_block;
}

/// The levels of the curve's points that the column shows.
std::vector<int> shown_levels(const ShownPage& shown, int column) {
  const PlotPage& page = shown.plan;
  std::vector<int> levels;
  for (int level = 0; level < page.rows * page.levels_per_cell; ++level) {
    if (holds_point(plot_cell(shown, level / page.levels_per_cell, column), level,
                    page.levels_per_cell)) {
      levels.push_back(level);
    }
  }
  return levels;
}

/// Each column shows the level that f at its x falls in, or the clip mark
/// where f runs off, and no point beyond the levels of its neighbours.
void expect_curve(const Polynomial& polynomial, const ShownPage& shown) {
  const PlotPage& page = shown.plan;
  const int levels = page.rows * page.levels_per_cell;
  // The expected levels are gathered for the whole width first, because the second check below
  // also looks at the column to the right.
  std::vector<std::pair<int, int>> expected;
  expected.reserve(static_cast<std::size_t>(page.columns));
  for (int column = 0; column < page.columns; ++column) {
    expected.push_back(expected_levels(polynomial, page, column));
  }
  for (int column = 0; column < page.columns; ++column) {
    const int low = expected[column].first;
    const int high = expected[column].second;
    const std::vector<int> shown_here = shown_levels(shown, column);
    const bool above = plot_cell(shown, page.rows - 1, column) == plot_cells::clipped_above;
    const bool below = plot_cell(shown, 0, column) == plot_cells::clipped_below;
    const bool point_in_range = std::any_of(shown_here.begin(), shown_here.end(),
                                            [&](int l) { return l >= low && l <= high; });
    // A clip mark is accepted in place of a point only where the expected levels really pass that
    // edge.
    EXPECT_TRUE(point_in_range || (above && high >= levels) || (below && low < 0))
        << "column " << column << " levels " << low << " to " << high;
    int reach_low = low;
    int reach_high = high;
    // A steep curve may fill a column towards its neighbours. If three adjacent columns expect
    // levels 3, 8 and 10, the middle one must show 8 and may show anything from 3 to 10, but not 2
    // or 11.
    for (const int side : {column - 1, column + 1}) {
      if (side >= 0 && side < page.columns) {
        reach_low = std::min(reach_low, expected[side].first);
        reach_high = std::max(reach_high, expected[side].second);
      }
    }
    for (const int level : shown_here) {
      EXPECT_TRUE(level >= reach_low && level <= reach_high)
          << "column " << column << " shows level " << level;
    }
  }
}

bool is_line_cell(unsigned char cell, unsigned char drawn, unsigned char plain_cell) {
  // A crossing belongs to both axes, so it counts as a line cell whichever direction is asked for,
  // in the drawn and in the plain form.
  return cell == drawn || cell == plain_cell || cell == plot_cells::crossing ||
         cell == plot_cells::plain_crossing;
}

/// The x axis stands along the cell of y = 0 and nowhere else.
void expect_x_axis(const ShownPage& shown) {
  const PlotPage& page = shown.plan;
  const int levels = page.rows * page.levels_per_cell;
  const bool zero_in_range = page.range.y_low <= 0 && page.range.y_high >= 0;
  // With 0 outside the y range the axis cell is -1, which matches no row, so the loop then expects
  // no axis anywhere.
  const int axis_cell =
      zero_in_range ? wide_level(0, page.range, levels) / page.levels_per_cell : -1;
  for (int from_bottom = 0; from_bottom < page.rows; ++from_bottom) {
    int lines = 0;
    for (int column = 0; column < page.columns; ++column) {
      lines += is_line_cell(plot_cell(shown, from_bottom, column), plot_cells::horizontal,
                            plot_cells::plain_horizontal)
                   ? 1
                   : 0;
    }
    if (from_bottom == axis_cell) {
      // A quarter of the width is enough, since cells taken by curve points do not count as line
      // cells.
      EXPECT_GT(lines, page.columns / 4) << "the x axis";
    } else {
      EXPECT_LE(lines, 1) << "a line in cell row " << from_bottom;
    }
  }
}

/// The y axis stands down the column nearest to x = 0, where 0 is in the
/// x range, and nowhere else.
void expect_y_axis(const ShownPage& shown) {
  const PlotPage& page = shown.plan;
  const Wide low = page.range.x_low;
  const Wide high = page.range.x_high;
  const bool zero_in_range = low <= 0 && high >= 0;
  // The fractional column of x = 0: for x from -10 to 10 over 61 columns it is 10 / 20 * 60 = 30.
  const Wide place = -low / (high - low) * (page.columns - 1);
  for (int column = 0; column < page.columns; ++column) {
    int lines = 0;
    for (int from_bottom = 0; from_bottom < page.rows; ++from_bottom) {
      lines += is_line_cell(plot_cell(shown, from_bottom, column), plot_cells::vertical,
                            plot_cells::plain_vertical)
                   ? 1
                   : 0;
    }
    const Wide distance = wide_abs(place - column);
    if (zero_in_range && distance < static_cast<Wide>(0.5L)) {
      // Between a distance of 0.5 and 0.51 nothing is demanded. When 0 falls midway between two
      // columns, as at place 30.5, rounding may put the axis in either of them.
      EXPECT_GT(lines, page.rows / 4) << "the y axis in column " << column;
    } else if (!zero_in_range || distance > static_cast<Wide>(0.51L)) {
      EXPECT_LE(lines, 1) << "a line in column " << column;
    }
  }
}

/// The numbers listed after a title, up to the next title or the pause.
std::vector<Real> listed(const Screen& screen, const std::string& title, const std::string& next) {
  // The rows are joined with blanks into one text, so a list that runs on into the next row is
  // read as one.
  std::string text;
  for (int row = 3; row < Screen::rows; ++row) {
    text += row_text(screen, row) + " ";
  }
  const std::size_t start = text.find(title);
  EXPECT_NE(start, std::string::npos) << title;
  const std::size_t end = next.empty() ? text.size() : text.find(next, start);
  std::vector<Real> values;
  std::size_t at = start + title.size();
  while (at < end) {
    // The search skips the blanks before a word, but the word keeps them. At the end of the list
    // it may therefore be nothing but blanks, which the test below leaves out along with "none".
    const std::size_t word_end = std::min(text.find(' ', text.find_first_not_of(' ', at)), end);
    const std::string word = text.substr(at, word_end - at);
    if (word.find('(') != std::string::npos) {
      break;  // the note of more beyond the largest number
    }
    if (word.find_first_not_of(' ') != std::string::npos &&
        word.find("none") == std::string::npos) {
      values.push_back(text_to_number(word));
    }
    at = word_end;
  }
  return values;
}

/// Each listed value x (15 digits, so within 5e-15 of the exact one) has
/// f changing sign across it, or f zero within rounding there (a double
/// root); and the known ones are all listed.
void expect_listed_roots(const Polynomial& polynomial, const std::vector<Real>& shown,
                         const std::vector<Real>& known, bool check_known) {
  for (const Real root : shown) {
    const Wide x = root;
    // The spread is a little wider than the rounding to 15 digits, and the smallest subnormal
    // keeps it above zero when the root is 0.
    const Wide spread = wide_abs(x) * static_cast<Wide>(6e-15L) +
                        static_cast<Wide>(std::numeric_limits<Real>::denorm_min());
    // The product is also 0 when f vanishes at either end of the spread, which counts as a change.
    const bool changes = wide_sign(wide_value(polynomial, x - spread)) *
                             wide_sign(wide_value(polynomial, x + spread)) <=
                         0;
    // At a double root f touches zero without changing sign, so a value is also accepted when it
    // is no larger than the rounding bound plus what the slope adds over the spread.
    const Wide slope = wide_abs(wide_value(derivative_of(polynomial), x));
    const bool zero = wide_abs(wide_value(polynomial, x)) <=
                      extended_rounding_bound(polynomial, x) + slope * spread;
    EXPECT_TRUE(changes || zero) << static_cast<double>(root);
  }
  if (check_known) {
    // The sizes must agree before the loop indexes both lists by the same i.
    ASSERT_EQ(shown.size(), known.size());
    for (std::size_t i = 0; i < known.size(); ++i) {
      // The tolerance is relative, with a tiny absolute part for a known root of 0, where the
      // relative part vanishes.
      EXPECT_LE(std::fabs(shown[i] - known[i]), 1e-13L * std::fabs(known[i]) + 1e-300L) << i;
    }
  }
}

class PlotPageTest : public ::testing::TestWithParam<std::tuple<PolynomialCase, CellRepertoire>> {};

TEST_P(PlotPageTest, ShowsTheCurveTheAxesAndTheRoots) {
  const auto& [c, repertoire] = GetParam();
  const ShownPage shown = show_page(c.polynomial, repertoire);
  const PlotPage& page = shown.plan;
  EXPECT_EQ(shown.closing, Key::of('q'));
  EXPECT_EQ(shown.screen.scrolls(), 0);
  EXPECT_EQ(shown.screen.clamped_positions(), 0);
  EXPECT_TRUE(row_text(shown.screen, 1).starts_with("f(x) = "));
  EXPECT_EQ(row_text(shown.screen, 2), "");
  EXPECT_EQ(row_text(shown.screen, Screen::rows), "Press any key");
  // These two are assertions, so a page that is too small ends the test before the later checks,
  // one of which divides by columns - 1.
  ASSERT_GE(page.rows, 12);
  ASSERT_GE(page.columns, 50);
  EXPECT_EQ(page.left_column + page.columns - 1, Screen::columns);
  EXPECT_EQ(page.levels_per_cell, repertoire.half_blocks ? 2 : 1);

  const std::string x_row = row_text(shown.screen, page.top_row + page.rows);
  EXPECT_TRUE(x_row.ends_with(without_leading_blanks(number_to_text(page.range.x_high)))) << x_row;
  // Screen columns count from 1 and the string from 0, hence left_column - 1: the label of x_low
  // begins exactly under the plot's first column.
  EXPECT_EQ(x_row.find_first_not_of(' '), static_cast<std::size_t>(page.left_column - 1));
  EXPECT_TRUE(x_row.substr(static_cast<std::size_t>(page.left_column - 1))
                  .starts_with(without_leading_blanks(number_to_text(page.range.x_low))));
  EXPECT_NE(row_text(shown.screen, page.top_row)
                .find(without_leading_blanks(number_to_text(page.range.y_high))),
            std::string::npos);
  EXPECT_NE(row_text(shown.screen, page.top_row + page.rows - 1)
                .find(without_leading_blanks(number_to_text(page.range.y_low))),
            std::string::npos);

  const std::string roots_row = row_text(shown.screen, page.top_row + page.rows + 1);
  if (c.name == "root_beyond_range") {
    EXPECT_EQ(roots_row, "Roots: (more beyond the largest number)");
  } else {
    EXPECT_EQ(roots_row.find("beyond"), std::string::npos) << roots_row;
  }
  // The checks work on the polynomial at its true degree, while show_page was given the case's
  // polynomial as it stands.
  expect_curve(at_true_degree(c.polynomial), shown);
  expect_x_axis(shown);
  expect_y_axis(shown);
  const Polynomial curve = at_true_degree(c.polynomial);
  expect_listed_roots(curve, listed(shown.screen, "Roots:", "Turning points:"), c.roots, true);
  // Turning points are the roots of the derivative, so the same check serves. Where the case sets
  // turns_between_roots, its known turns are not compared, and only the test by sign change or
  // zero applies.
  expect_listed_roots(derivative_of(curve), listed(shown.screen, "Turning points:", "Press"),
                      c.turns, !c.turns_between_roots);
}

INSTANTIATE_TEST_SUITE_P(Table, PlotPageTest,
                         ::testing::Combine(::testing::ValuesIn(polynomial_cases()),
                                            ::testing::Values(everything, plain)),
                         [](const ::testing::TestParamInfo<PlotPageTest::ParamType>& param_info) {
                           // The suffix keeps the names apart, since a case runs once with each
                           // repertoire.
                           return std::get<0>(param_info.param).name +
                                  (std::get<1>(param_info.param).half_blocks ? "_blocks"
                                                                             : "_plain");
                         });

}  // namespace
}  // namespace tarvesto
