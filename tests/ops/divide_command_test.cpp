// The "/" command on prepared tables: where its store prompt goes after
// results of every size, and results out of range.
#include <gtest/gtest.h>

#include <limits>

#include "command_fixture.h"
#include "ops/divide.h"
#include "support/coefficient_lists.h"

namespace tarvesto {
namespace {

using testing::CommandTest;
using testing::expect_same_polynomial;
using testing::polynomial;
using testing::widest_list;

// Runs the division command on prepared tables and checks the rows that the result, the fraction
// notice and the store prompt take. The operand answers come first in the scripted keys, followed
// by the store answers or by the key that closes a message. Refused divisions are compared with a
// copy of the table taken before the command, slot by slot from 0, so the work slot is covered
// too.
constexpr std::string_view quotient_question =
    "Enter the number of the polynomial to replace (none to trash):  ";
constexpr std::string_view fraction_notice = "(The fractional portion cannot be stored)";
using DivideCommandTest = CommandTest;

// As for a sum, difference or product that reaches row 22.
TEST_F(DivideCommandTest, QuotientOfThreeRowsPutsTheStorePromptOnTheRowAfterIt) {
  // Dividing by 1 gives the dividend back as quotient: nine terms of the widest kind, enough to
  // fill rows 20 to 22.
  store({widest_list(8), "1"});
  run(divide_command, "1\r2\r3\r");
  EXPECT_EQ(row(20).substr(0, 20), "-12345678901234.5x^8");
  EXPECT_EQ(row(22), "- 12345678901234.5x^2 - 12345678901234.5x - 12345678901234.5");
  EXPECT_EQ(row(23), std::string(quotient_question) + "3");
  EXPECT_EQ(row(24), "");  // no notice: there is no fraction
  EXPECT_EQ(row(25), "");
  expect_same_polynomial(table_.slot(3).polynomial, polynomial(widest_list(8)));
}

TEST_F(DivideCommandTest, QuotientOfTwoRowsKeepsTheStorePromptOnRow22) {
  store({widest_list(5), "1"});
  run(divide_command, "1\r2\r\r");
  // These 20 characters stop just before the exponent, so the check does not depend on which term
  // begins the row.
  EXPECT_EQ(row(21).substr(0, 20), "- 12345678901234.5x^");
  // The answer is empty, so the two closing blanks of the question are trailing blanks of the row
  // and are missing from its text.
  EXPECT_EQ(row(22), quotient_question.substr(0, quotient_question.size() - 2));
  EXPECT_EQ(row(25), "");
}

TEST_F(DivideCommandTest, FractionInLineKeepsRows24And25ForTheStoreDialogue) {
  // Nine equal coefficients a divided by x + 1 give a, 0, a, 0, a, 0, a, 0 with remainder a, so
  // the quotient shows four terms and ends in the x term.
  store({widest_list(8), "1,1"});
  // -3 is refused and the question is asked again on row 25; 0 then discards the quotient. The
  // notice on row 24 must survive both answers.
  run(divide_command, "1\r2\r-3\r0\r");
  EXPECT_EQ(row(20).substr(0, 20), "-12345678901234.5x^7");
  EXPECT_EQ(row(21), "- 12345678901234.5x + (-12345678901234.5) / g(x)");
  EXPECT_EQ(row(24), fraction_notice);
  EXPECT_EQ(row(25).substr(0, quotient_question.size()), quotient_question);
  EXPECT_EQ(screen_.cursor_row(), 25);
}

TEST_F(DivideCommandTest, OutOfRangeLeavesTheTableAndTheWorkSlotAsTheyWere) {
  store({"1,0", "1,1"});
  table_.slot(1).polynomial.at_power(1) = std::numeric_limits<Real>::max();
  // The largest Real divided by 0.5 overflows, so the leading quotient coefficient is already out
  // of range.
  table_.slot(2).polynomial.at_power(1) = 0.5L;
  table_.slot(work_slot).polynomial.at_power(4) = 3;  // a stale entry that must survive too
  const PolynomialTable before = table_;
  run(divide_command, "1\r2\r/");
  EXPECT_EQ(row(19), "The result is out of range");
  EXPECT_EQ(row(20), "Press any key");
  EXPECT_EQ(row(21), "");
  for (int slot = 0; slot <= last_slot; ++slot) {
    expect_same_polynomial(table_.slot(slot).polynomial, before.slot(slot).polynomial);
  }
}

TEST_F(DivideCommandTest, DivisorOfZeroCoefficientsIsRefusedLikeAnEmptyOne) {
  // The divisor has degree 2 but no non-zero coefficient, so its degree alone would not reveal
  // that it is zero.
  store({"1,0,1", "0,0,0"});
  const PolynomialTable before = table_;
  run(divide_command, "1\r2\rx");
  EXPECT_EQ(row(19), "Cannot divide by zero");
  EXPECT_EQ(row(20), "Press any key");
  for (int slot = 0; slot <= last_slot; ++slot) {
    expect_same_polynomial(table_.slot(slot).polynomial, before.slot(slot).polynomial);
  }
}

}  // namespace
}  // namespace tarvesto
