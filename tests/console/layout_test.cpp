/*
 * Checks where text pieces land on rows of 80 columns. One parameterized test runs each table case
 * through three calculations: the start of each piece, the cursor after the last one and the row
 * of the last character. A piece that fits in the rest of the row stays there, one that does not
 * moves whole to column 1 of the next row, and one longer than a row wraps from where it is.
 */
#include "console/layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarvesto {
namespace {

struct PlacementCase {
  const char* name;
  Position start;
  std::vector<std::string> pieces;
  std::vector<Position> firsts;  ///< where each piece starts
  Position after;                ///< the cursor after the last piece
  int last_row;                  ///< the row of the last character

  friend void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }
};

class LayoutTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(LayoutTest, PlacesEachPieceByTheFitRule) {
  const PlacementCase& c = GetParam();
  const std::vector<Landing> landings = place_pieces(c.pieces, c.start);
  // Stops on a mismatch, since the loop indexes firsts by the number of landings.
  ASSERT_EQ(landings.size(), c.firsts.size());
  for (std::size_t i = 0; i < landings.size(); ++i) {
    EXPECT_EQ(landings[i].first, c.firsts[i]) << "piece " << i;
  }
  EXPECT_EQ(position_after(c.pieces, c.start), c.after);
  // This row can differ from the cursor's: ten characters from {3, 71} end in column 80, so the
  // cursor is at {4, 1} but the last row is 3.
  EXPECT_EQ(last_row(c.pieces, c.start), c.last_row);
}

const std::string eighty(80, 'e');
// No row can hold this one, so from {5, 2} it puts 79 characters on row 5 and two on row 6,
// leaving the cursor at {6, 3}.
const std::string eighty_one(81, 'o');

INSTANTIATE_TEST_SUITE_P(
    Pieces, LayoutTest,
    ::testing::Values(
        PlacementCase{"Nothing", {4, 7}, {}, {}, {4, 7}, 4},
        PlacementCase{
            "FitsOnTheRow", {3, 5}, {"f", "(x) = ", "x"}, {{3, 5}, {3, 6}, {3, 12}}, {3, 13}, 3},
        PlacementCase{"EndsInColumn80", {3, 71}, {"0123456789"}, {{3, 71}}, {4, 1}, 3},
        PlacementCase{"OneColumnTooFar", {3, 72}, {"0123456789"}, {{4, 1}}, {4, 11}, 4},
        PlacementCase{"ExactlyEightyCharacters", {5, 2}, {eighty}, {{6, 1}}, {7, 1}, 6},
        PlacementCase{"LongerThanARowWraps", {5, 2}, {eighty_one}, {{5, 2}}, {6, 3}, 6},
        PlacementCase{"BlankFitsButTermDoesNot",
                      {2, 65},
                      {"-123456.125", "x", " ", "+ 654321.5"},
                      {{2, 65}, {2, 76}, {2, 77}, {3, 1}},
                      {3, 11},
                      3},
        PlacementCase{"RowsCountOnPast25", {25, 75}, {"0123456789"}, {{26, 1}}, {26, 11}, 26}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace tarvesto
