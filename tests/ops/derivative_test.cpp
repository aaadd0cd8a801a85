// The derivative as a value, and the "d" command's dialogue on a prepared
// table: stored, discarded, out of range.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "ops/derivative_command.h"

namespace tarvesto {
namespace {

using testing::CommandTest;
using testing::expect_same_polynomial;
using testing::polynomial;

// One row of the table below. Both texts go through polynomial(), so a list fixes the degree as
// well as the coefficients: "0,0" is degree 1 with nothing but zeros, and differs from "0".
struct DerivativeCase {
  const char* name;
  /// The polynomial's list and its derivative's.
  const char* list;
  const char* derivative;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure; without it the struct would be dumped as raw bytes.
void PrintTo(const DerivativeCase& c, std::ostream* os) { *os << c.name; }

class DerivativeTest : public ::testing::TestWithParam<DerivativeCase> {};

TEST_P(DerivativeTest, EachPowerTimesItsCoefficientOneDegreeLower) {
  const DerivativeCase& c = GetParam();
  expect_same_polynomial(derivative_of(polynomial(c.list)), polynomial(c.derivative));
}

// A constant stays at degree 0 instead of falling below it. Degree 8 is the highest a table slot
// holds, and there 7*-8 gives -56 and 6*28 gives 168.
INSTANTIATE_TEST_SUITE_P(
    Cases, DerivativeTest,
    ::testing::Values(DerivativeCase{"AConstant", "5", "0"}, DerivativeCase{"Degree1", "3,5", "3"},
                      DerivativeCase{"Degree2", "1,-2,1", "2,-2"},
                      DerivativeCase{"Degree3", "1,-2,0,3.5", "3,-4,0"},
                      DerivativeCase{"Degree4", "0.5,0,0,0,1", "2,0,0,0"},
                      DerivativeCase{"Degree5", "1,1,1,1,1,1", "5,4,3,2,1"},
                      DerivativeCase{"Degree6", "-1,0,0,0,0,0,7", "-6,0,0,0,0,0"},
                      DerivativeCase{"Degree7", "1,0,0,0,0,0,0,0", "7,0,0,0,0,0,0"},
                      DerivativeCase{"Degree8", "1,-8,28,-56,70,-56,28,-8,1",
                                     "8,-56,168,-280,280,-168,56,-8"},
                      DerivativeCase{"LeadingZerosKeepTheDegree", "0,0,2,1", "0,0,2"},
                      DerivativeCase{"AllZeroOfDegree2", "0,0,0", "0,0"},
                      DerivativeCase{"FractionsRoundOnce", "0.1,0", "0.1"}));

using DerivativeCommandTest = CommandTest;

std::optional<Key> run_derivative(Console& console, PolynomialTable& table) {
  return derivative_command(console, table);
}

// Both endings start from the same operand answer: "3" and Enter stores into slot 3, a bare Enter
// discards.
TEST_F(DerivativeCommandTest, EveryCaseIsShownThenStoredOrDiscarded) {
  struct ShownCase {
    const char* list;
    const char* derivative;
    /// Its row as the arithmetic's results are shown: a leading 0 is no
    /// leading term, so the next one keeps its sign.
    const char* terms;
  };
  for (const ShownCase& c : {
           ShownCase{"1,-2,0,3.5", "3,-4,0", "3x^2 - 4x"},
           ShownCase{"1,-8,28,-56,70,-56,28,-8,1", "8,-56,168,-280,280,-168,56,-8",
                     "8x^7 - 56x^6 + 168x^5 - 280x^4 + 280x^3 - 168x^2 + 56x - 8"},
           ShownCase{"0,0,2,1", "0,0,2", " + 2"},
           ShownCase{"5", "0", ""},
       }) {
    for (const bool stored : {true, false}) {
      SCOPED_TRACE(std::string(c.list) + (stored ? ", stored" : ", discarded"));
      // All passes share one fixture object, so the screen and the table start afresh; a
      // derivative left in slot 3 by the stored pass would otherwise fail the discarding one.
      screen_ = Screen{};
      table_ = PolynomialTable{};
      // The 7 occupies slot 2, which makes slot 3 the first empty one.
      store({c.list, "7"});
      run([](Console& console, PolynomialTable& table) { run_derivative(console, table); },
          stored ? "1\r3\r" : "1\r\r");
      EXPECT_EQ(row(16), "Enter the number of the polynomial to differentiate:  1");
      EXPECT_EQ(row(19), "The derivative is:");
      EXPECT_EQ(row(20), c.terms);
      // The prompt ends in blanks, but row() shows none at the end of a row, so the unanswered
      // prompt is expected without them.
      EXPECT_EQ(row(22), stored ? "Enter the number of the polynomial to replace (nothing to "
                                  "trash):  3"
                                : "Enter the number of the polynomial to replace (nothing to "
                                  "trash):");
      // The operand must survive in both endings, since only the slot named in the answer may
      // change.
      expect_same_polynomial(table_.slot(1).polynomial, polynomial(c.list));
      expect_same_polynomial(table_.slot(3).polynomial,
                             stored ? polynomial(c.derivative) : Polynomial{});
    }
  }
}

TEST_F(DerivativeCommandTest, AnEmptySlotOrTheWorkSlotDifferentiatesToZero) {
  // Slot 5 is empty, 0 is the work slot itself, and 11 lies outside 0 to 10 and so selects the
  // work slot too. The second answer stores over the 3 in slot 2.
  for (const char* keys : {"5\r2\r", "0\r2\r", "11\r2\r"}) {
    SCOPED_TRACE(keys);
    screen_ = Screen{};
    table_ = PolynomialTable{};
    store({"1,2", "3"});
    run([](Console& console, PolynomialTable& table) { run_derivative(console, table); }, keys);
    EXPECT_EQ(row(19), "The derivative is:");
    EXPECT_EQ(row(20), "");
    // Degree 0 and 0: storing it over slot 2 leaves that slot empty.
    EXPECT_TRUE(is_empty(table_.slot(2)));
  }
}

TEST_F(DerivativeCommandTest, ADerivativeOutOfRangeIsSaidSoAndNothingChanges) {
  // The coefficient itself fits, but twice 9E4931 is 1.8E4932, beyond the largest Real of about
  // 1.19E4932.
  store({"9E4931,0,0"});
  // The x only closes the pause. No store question follows, so the keys hold no slot number.
  run([](Console& console, PolynomialTable& table) { run_derivative(console, table); }, "1\rx");
  EXPECT_EQ(row(19), "The result is out of range");
  EXPECT_EQ(row(20), "Press any key");
  expect_same_polynomial(table_.slot(1).polynomial, polynomial("9E4931,0,0"));
}

}  // namespace
}  // namespace tarvesto
