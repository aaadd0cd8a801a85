// The reference that the fuzzer judges values by must itself follow the
// number rules and do the arithmetic right, or the fuzzer's verdicts mean
// nothing: here it meets the rules' own worked examples and hand-worked
// results.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "reference_display.h"
#include "reference_numbers.h"
#include "reference_polynomial.h"

namespace tarvesto::fuzz::reference {
namespace {

struct TextCase {
  const char* name;
  long double value;
  const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReferenceNumberTextTest : public ::testing::TestWithParam<TextCase> {};

// The text is compared with its leading character: a blank stands where a negative number has its
// minus, and zero has the blank whatever its sign.
TEST_P(ReferenceNumberTextTest, ShowsFifteenDigitsInTheirForm) {
  EXPECT_EQ(number_text(GetParam().value), GetParam().text);
}

// The cases sit around the limits of fifteen digits. 1e15 - 0.1 is 999999999999999.9, which rounds
// up to a sixteenth digit and so turns into " 1E+15". 1e-15 still fits into fifteen places, while
// 1.5e-16 would need seventeen and takes an exponent. The last two values lie beyond the range of
// double, hence the long double literals.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReferenceNumberTextTest,
    ::testing::Values(TextCase{"Zero", 0, " 0"}, TextCase{"NegativeZero", -0.0L, " 0"},
                      TextCase{"Seven", 7, " 7"}, TextCase{"MinusSeven", -7, "-7"},
                      TextCase{"Hundred", 100, " 100"}, TextCase{"Half", 0.5L, " .5"},
                      TextCase{"MinusQuarter", -0.25L, "-.25"},
                      TextCase{"Thousandth", 0.001L, " .001"},
                      TextCase{"Third", 1.0L / 3, " .333333333333333"},
                      TextCase{"TwoThirdsRoundUp", 2.0L / 3, " .666666666666667"},
                      TextCase{"MinusFourThirds", -4.0L / 3, "-1.33333333333333"},
                      TextCase{"FifteenNines", 1e15L - 1, " 999999999999999"},
                      TextCase{"TenToTheFifteen", 1e15L, " 1E+15"},
                      TextCase{"CarryIntoANewDigit", 1e15L - 0.1L, " 1E+15"},
                      TextCase{"SixteenDigitsBeforeThePoint", 1.234567890123456e15L,
                               " 1.23456789012346E+15"},
                      TextCase{"FifteenPlacesAfterThePoint", 1e-15L, " .000000000000001"},
                      TextCase{"SixteenPlacesAfterThePoint", 1.5e-16L, " 1.5E-16"},
                      TextCase{"SmallExponent", 1.23456789012345e-5L, " 1.23456789012345E-5"},
                      TextCase{"NearTheTopOfTheRange", 1e4932L, " 1E+4932"},
                      TextCase{"NearTheBottomOfTheRange", 1.5e-4930L, " 1.5E-4930"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

struct ReadCase {
  const char* name;
  const char* text;
  long double value;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReferenceReadingTest : public ::testing::TestWithParam<ReadCase> {};

// The comparison is exact, without a tolerance, so the reader must arrive at the same long double
// as the literal.
TEST_P(ReferenceReadingTest, ReadsTheNumberAtTheStart) {
  EXPECT_EQ(read_number(GetParam().text), GetParam().value);
}

// Reading stops at the first character that cannot continue the number, and text without a number
// gives 0. Hexadecimal and octal values are signed 16-bit words: &HFFFF is 65535 - 65536 = -1, &17
// is 8 + 7 = 15, and &H10000 does not fit and gives 0. Decimal values that are too large give
// 2^127, not infinity.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReferenceReadingTest,
    ::testing::Values(
        ReadCase{"LeadingBlank", " 42", 42}, ReadCase{"PlusSign", "+5", 5},
        ReadCase{"NoDigitBeforeThePoint", "-.5", -0.5L}, ReadCase{"TrailingPoint", "5.", 5},
        ReadCase{"SecondPointEnds", "1.2.3", 1.2L}, ReadCase{"ExponentE", "1e3", 1000},
        ReadCase{"ExponentD", "1D3", 1000}, ReadCase{"LetterWithoutDigits", "2E", 2},
        ReadCase{"CommaEnds", "3,4", 3}, ReadCase{"TwoSigns", "--5", 0}, ReadCase{"Word", "x3", 0},
        ReadCase{"Empty", "", 0}, ReadCase{"TabSkipped", "\t7", 7},
        ReadCase{"Hexadecimal", "&H10", 16}, ReadCase{"HexadecimalSigned", "&HFFFF", -1},
        ReadCase{"OctalByDefault", "&17", 15}, ReadCase{"WordTooLarge", "&H10000", 0},
        ReadCase{"EighteenDigitsCount", "0.5000000000000000001", 0.5L},
        ReadCase{"HalfAfterLeadingZeros", "000.50", 0.5L},
        ReadCase{"TooLargeReadsAsTwoToThe127", "1e4932", 0x1p127L},
        ReadCase{"TooSmallReadsAsZero", "1e-4934", 0},
        ReadCase{"ExponentStopsAt9999", "1e99999", 0x1p127L}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(ReferenceNumbersTest, FifteenDigitValuesCoverTheWholeRange) {
  EXPECT_EQ(fifteen_digit_value(1.0L / 3), 0.333333333333333L);
  EXPECT_EQ(fifteen_digit_value(-2.0L / 3), -0.666666666666667L);
  EXPECT_EQ(fifteen_digit_value(1e4932L), 1e4932L);
  // A value this close to zero has few significant bits left, so the test compares the
  // fifteen-digit texts and not the values themselves.
  const long double tiny = std::numeric_limits<long double>::denorm_min() * 12345;
  EXPECT_EQ(number_text(*fifteen_digit_value(tiny)), number_text(tiny));
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(rounded_slot(2.5L), 2);
  EXPECT_EQ(rounded_slot(3.5L), 4);
  EXPECT_EQ(rounded_slot(0.5L), 0);
}

// Coefficients are given as a user types them, highest power first: {1, -2, 0, 3.5} has degree 3
// and puts 3.5 at power 0. Leading zeros are kept and count towards the degree, which several
// tests below need. An empty list would give degree -1, so at least one coefficient is required.
Polynomial of(std::initializer_list<long double> leading_first) {
  Polynomial polynomial;
  polynomial.degree = static_cast<int>(leading_first.size()) - 1;
  int power = polynomial.degree;
  for (const long double coefficient : leading_first) {
    polynomial.by_power[power--] = coefficient;
  }
  return polynomial;
}

std::string text_of(const Polynomial& polynomial) { return joined(term_pieces(polynomial)); }

// The difference of x^2 + 1 and x^2 + x cancels the leading term but keeps degree 2. The first
// term printed is then not the leading one, so its minus is set off with blanks, unlike the "-x"
// of the next case.
TEST(ReferencePolynomialTest, SumsAndDifferencesKeepTheLargerDegree) {
  EXPECT_EQ(text_of(sum(of({2, 0, 0, 0, 0, 1}), of({1, 0, 0, 0, 0, 0})).value), "3x^5 + 1");
  const Computed cancelled = difference(of({1, 0, 1}), of({1, 1, 0}));
  EXPECT_EQ(cancelled.value.degree, 2);
  EXPECT_EQ(text_of(cancelled.value), " - x + 1");
  EXPECT_EQ(text_of(difference(Polynomial{}, of({1, 2})).value), "-x - 2");
  const long double huge = std::numeric_limits<long double>::max();
  EXPECT_EQ(sum(of({huge}), of({huge})).outcome, Outcome::out_of_range);
}

// The degrees as stored are added first. For {0, 0, 1} and degree 8 that is 10, so true degrees
// are looked at: 0 + 8 = 8 is allowed. {0, 1, 0} has true degree 1, and 9 is refused. In the last
// case 1 + 6 = 7 is within the limit, so the leading zero stays in the result although its true
// degree is 6.
TEST(ReferencePolynomialTest, ProductsTestTrueDegreesOnlyAboveEight) {
  EXPECT_EQ(text_of(product(of({1, 1}), of({1, 1})).value), "x^2 + 2x + 1");
  const Polynomial eight = of({1, 0, 0, 0, 0, 0, 0, 0, 1});
  const Computed padded = product(of({0, 0, 1}), eight);
  ASSERT_EQ(padded.outcome, Outcome::result);
  EXPECT_EQ(padded.value.degree, 8);
  EXPECT_EQ(text_of(padded.value), "x^8 + 1");
  const Computed refused = product(of({0, 1, 0}), eight);
  EXPECT_EQ(refused.outcome, Outcome::degree_refused);
  EXPECT_EQ(refused.refused_degree, 9);
  EXPECT_EQ(product(of({0, 1}), of({1, 0, 0, 0, 0, 0, 0})).value.degree, 7);
}

// Dividing 1 by 3 leaves a quotient cut to fifteen digits, and the tiny rest this causes is not
// reported as a remainder. The divisor {0, 2} is taken as the constant 2, its leading zero being
// passed over, while {0, 0} has no nonzero coefficient to divide by. The largest long double
// divided by 0.5 would double, so it is out of range.
TEST(ReferencePolynomialTest, DivisionKeepsFifteenDigitsAndTheFullRemainder) {
  const Computed worked = quotient(of({1, 0, 1}), of({1, -1}));
  EXPECT_EQ(text_of(worked.value), "x + 1");
  ASSERT_TRUE(worked.has_remainder);
  EXPECT_EQ(text_of(worked.remainder), "2");
  const Computed thirds = quotient(of({1}), of({3}));
  EXPECT_EQ(thirds.value.by_power[0], 0.333333333333333L);
  EXPECT_FALSE(thirds.has_remainder);
  const Computed lower = quotient(of({5}), of({1, 0, 1}));
  EXPECT_EQ(text_of(lower.remainder), " + 5");
  EXPECT_EQ(quotient(of({1, 2}), of({0, 0})).outcome, Outcome::division_by_zero);
  EXPECT_EQ(text_of(quotient(of({2, 4}), of({0, 2})).value), "x + 2");
  const long double huge = std::numeric_limits<long double>::max();
  EXPECT_EQ(quotient(of({huge}), of({0.5L})).outcome, Outcome::out_of_range);
}

// Coefficients are cut to six digits, not rounded: 2.123456 shows as 2.12345. A coefficient of 1
// is left out before x, zero terms disappear, and a polynomial of zeros alone gives empty text.
TEST(ReferenceDisplayTest, PiecesFollowTheDisplayRules) {
  EXPECT_EQ(text_of(of({1, -2, 0, 3.5L})), "x^3 - 2x^2 + 3.5");
  EXPECT_EQ(text_of(of({-0.25L, 3, 0.5L})), "-.25x^2 + 3x + .5");
  EXPECT_EQ(text_of(of({2.123456L, -1})), "2.12345x - 1");
  EXPECT_EQ(text_of(of({-1, 0, 1})), "-x^2 + 1");
  EXPECT_EQ(text_of(of({1.234567e-20L, 0})), "1.23456E-20x");
  EXPECT_EQ(text_of(of({0, 0})), "");
}

TEST(ReferenceDisplayTest, APieceThatWouldPassColumn80StartsTheNextRow) {
  // After 75 letters and a blank the next free column is 77, and the eight characters of "+
  // 123456" would end in column 84. The piece moves whole to row 21, where "x" follows in column 9
  // and leaves the end at column 10. The blank left behind on row 20 is not part of the expected
  // text.
  const LaidOut laid = lay_out({std::string(75, 'a'), " ", "+ 123456", "x"}, 20, 1);
  ASSERT_EQ(laid.rows.size(), 2U);
  EXPECT_EQ(laid.rows[0], std::string(75, 'a'));
  EXPECT_EQ(laid.rows[1], "+ 123456x");
  EXPECT_EQ(laid.end_row, 21);
  EXPECT_EQ(laid.end_column, 10);
}

}  // namespace
}  // namespace tarvesto::fuzz::reference
