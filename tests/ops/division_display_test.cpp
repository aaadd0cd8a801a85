// The layout of a division result, column by column.
#include "ops/division_display.h"

#include <gtest/gtest.h>

#include "command_fixture.h"
#include "ops/division_plan.h"
#include "poly/coefficient_list.h"
#include "support/coefficient_lists.h"

namespace tarvesto {
namespace {

using testing::CommandTest;
using testing::fraction_line;
using testing::polynomial;
using testing::widest_list;

constexpr unsigned char line_byte = 196;

class DivisionDisplayTest : public CommandTest {
 protected:
  /// Shows a result whose divisor is in slot 2 (named g, as slot 1 is f).
  void show(const char* quotient, const char* remainder, const char* divisor, bool is_zero) {
    store({"1", divisor});
    DivisionOutcome outcome;
    outcome.quotient = polynomial(quotient);
    outcome.remainder = polynomial(remainder);
    outcome.remainder_is_zero = is_zero;
    const PolynomialTable before = table_;
    run([&](Console& console,
            PolynomialTable&) { draw_division(console, plan_division(outcome, table_.slot(2))); },
        "");
    // The display reads values only: the table stays as it was.
    for (int slot = 0; slot <= last_slot; ++slot) {
      testing::expect_same_polynomial(table_.slot(slot).polynomial, before.slot(slot).polynomial);
    }
  }

  /// The line occupies exactly the columns first to last of the row.
  void expect_line(int row, int first, int last) {
    for (int column = 1; column <= Screen::columns; ++column) {
      const bool on_line = column >= first && column <= last;
      EXPECT_EQ(screen_.cell(row, column) == line_byte, on_line) << "column " << column;
    }
  }

  /// Rows 24 and 25 are left to the store dialogue.
  void expect_rows_24_and_25_untouched() {
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(row(25), "");
  }
};

TEST_F(DivisionDisplayTest, RemainderCentredOverTheWiderDivisor) {
  show("1,1", "2", "1,-1", false);  // x^2 + 1 divided by x - 1
  EXPECT_EQ(row(19), "The quotient is:");
  EXPECT_EQ(row(20), std::string(11, ' ') + "2");  // column 12
  EXPECT_EQ(row(21), "x + 1 + " + fraction_line(7));
  expect_line(21, 9, 15);
  EXPECT_EQ(row(22), std::string(9, ' ') + "x - 1");  // columns 10 to 14
  EXPECT_EQ(row(23), "");
  expect_rows_24_and_25_untouched();
}

TEST_F(DivisionDisplayTest, HalfColumnOfCentringGoesToTheEvenColumn) {
  show("1,0", "-1,0", "1,0,1", false);             // x^3 divided by x^2 + 1
  EXPECT_EQ(row(20), std::string(7, ' ') + "-x");  // 6 + 5 / 2 = 8.5 gives column 8
  EXPECT_EQ(row(21), "x + " + fraction_line(9));
  expect_line(21, 5, 13);
  EXPECT_EQ(row(22), std::string(5, ' ') + "x^2 + 1");  // columns 6 to 12
}

TEST_F(DivisionDisplayTest, WiderNumeratorMovesTheDivisor) {
  show("1", "12345.5", "1,1", false);
  EXPECT_EQ(row(20), std::string(5, ' ') + "12345.5");  // columns 6 to 12
  EXPECT_EQ(row(21), "1 + " + fraction_line(9));
  expect_line(21, 5, 13);
  EXPECT_EQ(row(22), std::string(6, ' ') + "x + 1");  // 6 + 2 / 2 = 7
}

TEST_F(DivisionDisplayTest, EqualWidthsMoveNothing) {
  show("1", "12345", "1,1", false);
  EXPECT_EQ(row(20), std::string(5, ' ') + "12345");
  EXPECT_EQ(row(21), "1 + " + fraction_line(7));
  EXPECT_EQ(row(22), std::string(5, ' ') + "x + 1");
}

TEST_F(DivisionDisplayTest, EmptyQuotientLeavesThePlusAtTheStart) {
  show("", "0,5", "1,0,1", false);                  // 5 divided by x^2 + 1
  EXPECT_EQ(row(20), std::string(6, ' ') + "+ 5");  // " + 5" from 5 + 3 / 2 = 6.5, column 6
  EXPECT_EQ(row(21), " + " + fraction_line(9));
  expect_line(21, 4, 12);
  EXPECT_EQ(row(22), std::string(4, ' ') + "x^2 + 1");
}

TEST_F(DivisionDisplayTest, ZeroRemainderShowsTheQuotientAlone) {
  show("1,1", "0", "1,-1", true);
  EXPECT_EQ(row(20), "x + 1");
  for (const int blank : {21, 22, 23, 24, 25}) {
    EXPECT_EQ(row(blank), "") << "row " << blank;
  }
}

// 72 characters of quotient leave too little room beside it.
const char* const wide_quotient = "1.12345,2.12345,3.12345,4.12345,5.12345,6.12345";
constexpr std::string_view wide_quotient_text =
    "1.12345x^5 + 2.12345x^4 + 3.12345x^3 + 4.12345x^2 + 5.12345x + 6.12345";

TEST_F(DivisionDisplayTest, FractionGoesBelowAQuotientThatFillsRow21) {
  show(wide_quotient, "1,0,0,0,0,2", "1,0,0,0,0,0,1", false);
  EXPECT_EQ(row(20), wide_quotient_text);
  EXPECT_EQ(row(21), "   x^5 + 2");
  EXPECT_EQ(row(22), "+ " + fraction_line(9));
  expect_line(22, 3, 11);
  EXPECT_EQ(row(23), "   x^6 + 1");
  expect_rows_24_and_25_untouched();
}

// Beside the 70-character quotient the fraction starts at column 75: a
// five-character numerator still ends in column 79, a sixth character would
// take column 80 and move the cursor off the row.
TEST_F(DivisionDisplayTest, BesideWhileTheWiderPartEndsInColumn79) {
  show(wide_quotient, "12345", "1,1", false);
  EXPECT_EQ(row(20), std::string(74, ' ') + "12345");
  EXPECT_EQ(row(21), std::string(wide_quotient_text) + " + " + fraction_line(7));
  expect_line(21, 74, 80);
  EXPECT_EQ(row(22), std::string(74, ' ') + "x + 1");
  EXPECT_EQ(row(23), "");
}

TEST_F(DivisionDisplayTest, BelowOnceTheWiderPartWouldReachColumn80) {
  show(wide_quotient, "123456", "1,1", false);
  EXPECT_EQ(row(20), wide_quotient_text);
  EXPECT_EQ(row(21), "   123456");
  EXPECT_EQ(row(22), "+ " + fraction_line(8));
  expect_line(22, 3, 10);
  EXPECT_EQ(row(23), "   x + 1");  // 4 + 1 / 2 = 4.5 gives column 4
}

const char* const long_quotient =
    "1.12345,2.12345,3.12345,4.12345,5.12345,6.12345,7.12345,8.12345,9.12345";

TEST_F(DivisionDisplayTest, QuotientLongerThanARowTakesTheFractionInLine) {
  show(long_quotient, "1,2", "1,1,1", false);
  // The blank before "+ 7.12345" ends row 20; the term does not fit there.
  EXPECT_EQ(row(20), "1.12345x^8 + 2.12345x^7 + 3.12345x^6 + 4.12345x^5 + 5.12345x^4 + 6.12345x^3");
  EXPECT_EQ(row(21), "+ 7.12345x^2 + 8.12345x + 9.12345 + (x + 2) / g(x)");
  EXPECT_EQ(row(22), "");
  expect_rows_24_and_25_untouched();
}

TEST_F(DivisionDisplayTest, DivisorWithoutALetterIsWrittenOutInLine) {
  store({"1", "1,1,1"});
  table_.slot(2).letter = '\0';
  DivisionOutcome outcome;
  outcome.quotient = polynomial(long_quotient);
  outcome.remainder = polynomial("1,2");
  outcome.remainder_is_zero = false;
  run([&](Console& console,
          PolynomialTable&) { draw_division(console, plan_division(outcome, table_.slot(2))); },
      "");
  EXPECT_EQ(row(21), "+ 7.12345x^2 + 8.12345x + 9.12345 + (x + 2) / (x^2 + x + 1)");
}

// The widest results that a division can give, one per divisor degree: the
// quotient and the remainder have nine terms between them.
TEST_F(DivisionDisplayTest, WidestResultsStayWithinRow23) {
  for (int divisor_degree = 1; divisor_degree <= max_degree; ++divisor_degree) {
    SCOPED_TRACE(divisor_degree);
    screen_.clear();
    table_ = PolynomialTable{};
    const std::string quotient = widest_list(max_degree - divisor_degree);
    const std::string remainder = widest_list(divisor_degree - 1);
    show(quotient.c_str(), remainder.c_str(), widest_list(divisor_degree).c_str(), false);
    const std::string last_rows = row(22) + row(23);
    EXPECT_NE(last_rows.find(") / g(x)"), std::string::npos);
    expect_rows_24_and_25_untouched();
  }
}

// The store prompt stands on row 22 below a quotient that leaves it free,
// on the row after a longer one, and on row 25 under the notice of a
// fraction, whatever rows the fraction takes.
TEST(DivisionStoreRowTest, FollowsTheRowsTheResultTakes) {
  const struct {
    std::string quotient;
    bool remainder_is_zero;
    int store_row;
  } cases[] = {{"1,1", true, 22},          {widest_list(2), true, 22},  // 59 characters
               {widest_list(5), true, 22},  // 125 characters, rows 20 and 21
               {widest_list(6), true, 23},  // reaches row 22
               {widest_list(8), true, 23}, {"1,1", false, 25},         {widest_list(6), false, 25}};
  for (const auto& c : cases) {
    DivisionOutcome outcome;
    outcome.quotient = polynomial(c.quotient);
    outcome.remainder = polynomial("1");
    outcome.remainder_is_zero = c.remainder_is_zero;
    const DivisionPlan plan = plan_division(outcome, Slot{polynomial("1,1"), 'g'});
    EXPECT_EQ(plan.store_row, c.store_row) << c.quotient;
    EXPECT_EQ(plan.with_notice, !c.remainder_is_zero) << c.quotient;
  }
}

}  // namespace
}  // namespace tarvesto
