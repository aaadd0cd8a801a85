// Long results break between whole terms: a row never ends inside a term,
// and the store prompt stands below the result's last row.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "ops/commands.h"
#include "poly/table.h"

namespace tarvesto {
namespace {

using testing::CommandTest;

constexpr std::string_view sum_question =
    "Enter the number of the polynomial to replace (nothing to trash):  ";
constexpr std::string_view quotient_question =
    "Enter the number of the polynomial to replace (none to trash):  ";

/// The nine coefficients of the new user's first long product.
const char* const nine_wide =
    "123.456789,234.567891,345.678912,456.789123,567.891234,678.912345,789.123456,891.234567,"
    "912.345678";
/// Four terms of 73 columns, up to "1111111.11111x^5" in columns 58 to 73.
const std::string four_terms = "1111111.11111,1111111.11111,1111111.11111,1111111.11111";

struct WrapCase {
  const char* name;
  std::vector<std::string> lists;  ///< stored into slots 1, 2, ...
  std::optional<Key> (*command)(Console&, PolynomialTable&);
  const char* keys;               ///< operands and an empty store answer
  std::vector<std::string> rows;  ///< rows 20 on, up to the store prompt's
  std::string_view question;

  friend void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }
};

class WrappingTest : public CommandTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrappingTest, BreaksBetweenWholeTermsAndAsksBelowTheResult) {
  const WrapCase& c = GetParam();
  for (std::size_t index = 0; index < c.lists.size(); ++index) {
    table_.slot(static_cast<int>(index) + 1).polynomial = testing::polynomial(c.lists[index]);
  }
  condense_table(table_);
  run(c.command, c.keys);
  const int store_row = 20 + static_cast<int>(c.rows.size());
  for (int row_number = 20; row_number < store_row; ++row_number) {
    EXPECT_EQ(row(row_number), c.rows[static_cast<std::size_t>(row_number - 20)])
        << "row " << row_number;
  }
  EXPECT_EQ(row(store_row), c.question.substr(0, c.question.size() - 2)) << "row " << store_row;
}

INSTANTIATE_TEST_SUITE_P(
    Results, WrappingTest,
    ::testing::Values(
        // "70109.58018x^4" once broke after its "x".
        WrapCase{"LongProductOfTheIssue",
                 {nine_wide, "123.456"},
                 multiply_command,
                 "1\r2\r\r",
                 {"15241.48134x^8 + 28958.81355x^7 + 42676.13575x^6 + 56393.35796x^5",
                  "+ 70109.58018x^4 + 83815.80246x^3 + 97422.02538x^2 + 110028.25470x",
                  "+ 112634.54802"},
                 sum_question},
        // The one-row form once ended a row with "+ (".
        WrapCase{"DivisionInOneRowOfTheIssue",
                 {nine_wide, "1,-15.15"},
                 divide_command,
                 "1\r2\r\r",
                 {"123.45678x^7 + 2104.93824x^6 + 32235.49331x^5 + 488824.51282x^4",
                  "+ 7406259.26058x^3 + 112205506.71024x^2 + 1699914215.78371x + 25753701260.3578",
                  "+ (390168575006.766) / g(x)", "", "(The fractional portion cannot be stored)"},
                 quotient_question},
        // "+ 2x^4" ends exactly in column 80 and stays; the blank after it
        // opens row 21.
        WrapCase{"TermEndingInColumn80Stays",
                 {four_terms + ",2,3,4,5,6"},
                 add_command,
                 "1\r0\r\r",
                 {std::string(
                      "1111111.11111x^8 + 1111111.11111x^7 + 1111111.11111x^6 + 1111111.11111x^5") +
                      " + 2x^4",
                  " + 3x^3 + 4x^2 + 5x + 6"},
                 sum_question},
        // "+ 20x^4" would end in column 81: it moves whole.
        WrapCase{"TermPassingColumn80MovesWhole",
                 {four_terms + ",20,3,4,5,6"},
                 add_command,
                 "1\r0\r\r",
                 {"1111111.11111x^8 + 1111111.11111x^7 + 1111111.11111x^6 + 1111111.11111x^5",
                  "+ 20x^4 + 3x^3 + 4x^2 + 5x + 6"},
                 sum_question},
        // "+ x^3" ends in column 79; the blank in column 80 ends the row.
        WrapCase{"BlankInColumn80EndsTheRow",
                 {four_terms + ",1,4,5,6"},
                 add_command,
                 "1\r0\r\r",
                 {std::string(
                      "1111111.11111x^7 + 1111111.11111x^6 + 1111111.11111x^5 + 1111111.11111x^4") +
                      " + x^3",
                  "+ 4x^2 + 5x + 6"},
                 sum_question}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace tarvesto
