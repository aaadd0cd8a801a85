#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "console/real.h"

namespace tarvesto {
namespace {

constexpr Real two_to_127 = 0x1p127L;

struct ValueCase {
  Real value;
  const char* text;
};

// Positive values only; the negative mirror is checked separately.
constexpr ValueCase value_cases[] = {
    {0.0L, " 0"},
    {7.0L, " 7"},
    {100.0L, " 100"},
    {12.5L, " 12.5"},
    {0.5L, " .5"},
    {0.25L, " .25"},
    {0.001L, " .001"},
    {1.0L / 3, " .333333333333333"},
    {2.0L / 3, " .666666666666667"},
    {4.0L / 3, " 1.33333333333333"},
    {1e15L - 1, " 999999999999999"},
    {1e15L, " 1E+15"},
    {1.23456789012345678e17L, " 1.23456789012346E+17"},
    {1e20L, " 1E+20"},
    {1e-15L, " .000000000000001"},
    {1.5e-16L, " 1.5E-16"},
    {1e-20L, " 1E-20"},
    {1.23456789012345e-5L, " 1.23456789012345E-5"},
    // Rounding up across a power of ten changes the form.
    {1e15L - 0.1L, " 1E+15"},
    {0.9999999999999996L, " 1"},
    {9.9999999999999996e-6L, " .00001"},
    {999999999999999.4L, " 999999999999999"},
    // Fifteen digits on either side of the point are the limit.
    {1.23456789012345e14L, " 123456789012345"},
    {1.234567890123456e15L, " 1.23456789012346E+15"},
    {1.23e-13L, " .000000000000123"},
    {1.23e-14L, " 1.23E-14"},
    {1e-5L, " .00001"},
    {1e300L, " 1E+300"},
    // Two stages: 18 digits first, then only the 16th decides. Rounding the
    // value straight to 15 digits would give " 1E+18" and " 1".
    {1000000000000004999.0L, " 1.00000000000001E+18"},
    {1.0000000000000049996L, " 1.00000000000001"},
    {1000000000000004989.0L, " 1E+18"},
    {1.0000000000000049L, " 1"},
    // The limits of the extended real, with four exponent digits.
    {std::numeric_limits<Real>::max(), " 1.18973149535723E+4932"},
    {std::numeric_limits<Real>::min(), " 3.36210314311209E-4932"},
    {std::numeric_limits<Real>::denorm_min(), " 3.64519953188247E-4951"},
};

TEST(NumberToTextTest, GivesTheStandardForm) {
  for (const auto& test : value_cases) {
    EXPECT_EQ(number_to_text(test.value), test.text) << "value " << test.value;
  }
}

TEST(NumberToTextTest, NegativeValuesDifferOnlyInTheSignPosition) {
  for (const auto& test : value_cases) {
    if (test.value == 0) {
      continue;
    }
    EXPECT_EQ(number_to_text(-test.value), "-" + std::string(test.text + 1))
        << "value " << -test.value;
  }
}

TEST(NumberToTextTest, NegativeZeroHasNoSign) { EXPECT_EQ(number_to_text(-0.0L), " 0"); }

TEST(NumberToTextTest, NonFiniteValuesGetAWord) {
  EXPECT_EQ(number_to_text(std::numeric_limits<Real>::infinity()), " INF");
  EXPECT_EQ(number_to_text(-std::numeric_limits<Real>::infinity()), "-INF");
  EXPECT_EQ(number_to_text(std::numeric_limits<Real>::quiet_NaN()), " NAN");
}

struct TextCase {
  const char* text;
  Real value;
};

const TextCase decimal_cases[] = {
    {" 42", 42},
    {"+5", 5},
    {"-.5", -0.5L},
    {"5.", 5},
    {"1.2.3", 1.2L},
    {"1e3", 1000},
    {"1D3", 1000},
    {"1d+3", 1000},
    {"1E-3", 0.001L},
    {"2E", 2},
    {"2e-", 2},
    {"3,4", 3},
    {"12abc", 12},
    {"1 2", 1},
    {"\t\n  7", 7},
    {"-0012.50", -12.5L},
    {"000.00125", 0.00125L},
    // No digit in the mantissa, or a sign too many.
    {"", 0},
    {".", 0},
    {"-", 0},
    {"abc", 0},
    {".E5", 0},
    {"--5", 0},
    {"+-5", 0},
    {"-0.000", 0},
    {"x3", 0},
    // Only the first 18 significant digits count; later ones only move the
    // point and are cut, not rounded.
    {"1.000000000000000019", 1.00000000000000001L},
    {"1234567890123456789999", 1.23456789012345678e21L},
    {"0.0001234567890123456789", 1.23456789012345678e-4L},
    // Range: the decimal exponent of 0.d1d2... decides.
    {"9.99E4931", 9.99e4931L},
    {"1E4932", two_to_127},
    {"-1E4932", -two_to_127},
    {"1E99999", two_to_127},
    {"1E-4933", 1e-4933L},
    {"10E-4934", 1e-4933L},
    {".1E-4932", 1e-4933L},
    {"1E-4934", 0},
    {"-1E-99999", 0},
};

TEST(TextToNumberTest, ReadsDecimalNumbers) {
  for (const auto& test : decimal_cases) {
    EXPECT_EQ(text_to_number(test.text), test.value) << "text «" << test.text << "»";
  }
}

// Exponent digits stop counting at 9999, they are not dropped one by one:
// with the mantissa's point 5001 places out, E-12345 must still win.
TEST(TextToNumberTest, ExponentStopsAt9999) {
  const std::string big_mantissa = "1" + std::string(5000, '0');
  EXPECT_EQ(text_to_number(big_mantissa + "E-12345"), 0);
  EXPECT_EQ(text_to_number(big_mantissa + "E-5067"), 1e-67L);
  EXPECT_EQ(text_to_number(big_mantissa + "E-4999"), 10);

  const std::string tiny_mantissa = "." + std::string(5000, '0') + "1";
  EXPECT_EQ(text_to_number(tiny_mantissa + "E12345"), two_to_127);
  EXPECT_EQ(text_to_number(tiny_mantissa + "E5001"), 1);
}

// Short decimals (eighteen significant digits or fewer, the point within
// 27 places or the whole number within 19 digits) are read without strtold;
// the value must still be the correctly rounded one that strtold gives,
// across the edges of that range and past them.
TEST(TextToNumberTest, ReadsShortDecimalsCorrectlyRounded) {
  std::mt19937_64 random(20270102);
  std::uniform_int_distribution<int> digit_count(1, 18);
  std::uniform_int_distribution<int> point_place(-32, 22);
  for (int i = 0; i < 50000; ++i) {
    std::string digits(static_cast<std::size_t>(digit_count(random)), '0');
    for (char& digit : digits) {
      digit = static_cast<char>('0' + random() % 10);
    }
    digits.front() = static_cast<char>('1' + random() % 9);
    const int point = point_place(random);
    std::string text;
    if (point <= 0) {
      text = "." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
      text = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
      text = digits.substr(0, static_cast<std::size_t>(point)) + "." +
             digits.substr(static_cast<std::size_t>(point));
    }
    if (i % 3 == 0) {
      text += "E-" + std::to_string(random() % 12);
    }
    ASSERT_EQ(text_to_number(text), std::strtold(text.c_str(), nullptr)) << "text «" << text << "»";
  }
}

const TextCase based_cases[] = {
    {"&H10", 16},
    {"&HFFFF", -1},
    {"&hff", 255},
    {"&H7FFF", 32767},
    {"&H8000", -32768},
    {"&H0000000001", 1},
    {"&H1G", 1},
    {"  &H2", 2},
    {"&17", 15},
    {"&O17", 15},
    {"&q17", 15},
    {"&177777", -1},
    {"&18", 1},
    {"&B101", 5},
    {"&b1111111111111111", -1},
    {"&b12", 1},
    // Too large for 16 bits, or no digit of the base.
    {"&H10000", 0},
    {"&200000", 0},
    {"&", 0},
    {"&H", 0},
    {"&8", 0},
    {"&B2", 0},
    {"&X1", 0},
    {"-&H2", 0},
};

TEST(TextToNumberTest, ReadsWholeNumbersInOtherBases) {
  for (const auto& test : based_cases) {
    EXPECT_EQ(text_to_number(test.text), test.value) << "text «" << test.text << "»";
  }
}

TEST(NumberTextRoundTripTest, KeepsFifteenDigits) {
  EXPECT_EQ(number_to_text(text_to_number("0.333333333333333333")), " .333333333333333");
  EXPECT_EQ(number_to_text(text_to_number("-1.23456789012345E-5")), "-1.23456789012345E-5");
  EXPECT_EQ(number_to_text(text_to_number("999999999999999")), " 999999999999999");
}

/// A value with a random 64-bit significand and a binary exponent in range.
Real random_value(std::mt19937_64& random, int lowest_exponent, int highest_exponent) {
  const auto significand = static_cast<Real>(random() | (std::uint64_t{1} << 63U));
  std::uniform_int_distribution<int> exponent(lowest_exponent, highest_exponent);
  const Real magnitude = std::ldexp(significand, exponent(random) - 64);
  return (random() & 1U) != 0 ? -magnitude : magnitude;
}

// Values of 1E+4932 and more read back as 2^127, so the property holds
// below that; 2^16380 is about 1.2E+4931.
TEST(NumberTextRoundTripTest, TextReadsBackToTheSameText) {
  std::mt19937_64 random(20240611);
  constexpr int near_range = 200;
  constexpr int full_range = 16380;
  for (int i = 0; i < 20000; ++i) {
    const int range = i % 2 == 0 ? near_range : full_range;
    const Real value = random_value(random, -range, range);
    const std::string text = number_to_text(value);
    ASSERT_LE(text.size(), 23U) << text;
    ASSERT_EQ(number_to_text(text_to_number(text)), text) << "value " << value;
  }
}

}  // namespace
}  // namespace tarvesto

namespace tarvesto {
namespace {

struct ShownDigitsCase {
  const char* name;
  Real value;
  /// The digits the value must keep: read with strtold, which knows no
  /// range rule, so 1E+4932 stays itself and 1E-4940 is not flushed.
  const char* digits;

  friend void PrintTo(const ShownDigitsCase& c, std::ostream* out) { *out << c.name; }
};

class RoundToShownDigitsTest : public ::testing::TestWithParam<ShownDigitsCase> {};

TEST_P(RoundToShownDigitsTest, KeepsTheFifteenShownDigitsOverTheWholeRange) {
  const ShownDigitsCase& c = GetParam();
  const Real rounded = round_to_shown_digits(c.value);
  EXPECT_EQ(rounded, std::strtold(c.digits, nullptr));
  EXPECT_EQ(number_to_text(rounded), number_to_text(c.value));
  EXPECT_EQ(round_to_shown_digits(-c.value), -rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundToShownDigitsTest,
    ::testing::Values(
        ShownDigitsCase{"OneThird", 1.0L / 3, ".333333333333333"},
        ShownDigitsCase{"TwoThirdsRoundsUp", 2.0L / 3, ".666666666666667"},
        ShownDigitsCase{"Whole", 12.5L, "12.5"},
        ShownDigitsCase{"WholeOfFifteenDigits", 999999999999999.0L, "999999999999999"},
        ShownDigitsCase{"WholeOfSixteenDigits", 1234567890123456.0L, "1.23456789012346e15"},
        ShownDigitsCase{"CarryToANewDigit", 999999999999999.9L, "1e15"},
        ShownDigitsCase{"AboveTheTypedTextLimit", 1e4932L, "1e4932"},
        ShownDigitsCase{"NearTheLargest", std::numeric_limits<Real>::max(),
                        "1.18973149535723e4932"},
        ShownDigitsCase{"BelowTheTypedTextLimit", 1e-4935L, "1e-4935"},
        ShownDigitsCase{"Subnormal", 1.5e-4945L, "1.5e-4945"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(RoundToShownDigitsTest, ZeroAndNonFiniteValuesStay) {
  EXPECT_EQ(round_to_shown_digits(0), 0);
  EXPECT_TRUE(std::signbit(round_to_shown_digits(-0.0L)));
  EXPECT_TRUE(std::isinf(round_to_shown_digits(std::numeric_limits<Real>::infinity())));
  EXPECT_TRUE(std::isnan(round_to_shown_digits(std::numeric_limits<Real>::quiet_NaN())));
}

}  // namespace
}  // namespace tarvesto
