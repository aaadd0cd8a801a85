/*
 * Checks the text form of a table in both directions: writing, reading, refusing bad text with a
 * line number and message, and a round trip over random tables. Expected tables are built by
 * make_table from letters and coefficients, leading one first. Tables are compared through
 * describe, which spells out the coefficient bits, so a lost sign of zero or a last-bit rounding
 * error fails a test and shows up in its output.
 */
#include "poly/table_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "condensed_table.h"

namespace tarvesto {
namespace {

using Limits = std::numeric_limits<Real>;

/// The ten bytes of an 80-bit value: what "bit for bit" compares.
std::vector<unsigned char> bits_of(Real value) {
  // A Real may take more memory than its ten value bytes; the rest is padding with no defined
  // content, and comparing it could tell equal values apart.
  std::vector<unsigned char> bytes(10);
  std::memcpy(bytes.data(), &value, bytes.size());
  return bytes;
}

/// Slots 1 to 10, each as its letter, degree and coefficient bits.
std::string describe(const PolynomialTable& table) {
  std::string text;
  for (int number = 1; number <= last_slot; ++number) {
    const Slot& slot = table.slot(number);
    // A slot without a letter shows as '-', since a NUL character would be invisible in a failure
    // message.
    text += std::to_string(number) + ": " + (slot.letter == '\0' ? '-' : slot.letter) + " d" +
            std::to_string(slot.polynomial.degree);
    for (int power = slot.polynomial.degree; power >= 0; --power) {
      text += ' ';
      // The bytes come in memory order, lowest first: 1 is written 0000000000000080ff3f, its
      // significand and then its sign and exponent.
      for (const unsigned char byte : bits_of(slot.polynomial.at_power(power))) {
        constexpr const char* hex = "0123456789abcdef";
        text += hex[byte >> 4U];
        text += hex[byte & 0xfU];
      }
    }
    text += '\n';
  }
  std::string pool = table.letter_pool;
  // Sorted because the order of the free letters is no part of what a table means; two tables with
  // the same letters free must read alike.
  std::sort(pool.begin(), pool.end());
  return text + "pool " + pool + "\n";
}

TEST(TableToTextTest, WritesOneLinePerPolynomialLeadingFirstInSlotOrder) {
  // The leading zeros in f and q must be written out, since the number of coefficients is what
  // carries the degree: "f 0,5" has degree 1, not 0. Empty slots give no line.
  const PolynomialTable table =
      make_table({{'g', {1, -2, 0, 3.5L}}, {'f', {0, 5}}, {'q', {-0.0L, 0, 0}}, {'h', {7}}});
  EXPECT_EQ(table_to_text(table), "g 1,-2,0,3.5\nf 0,5\nq -0,0,0\nh 7\n");
  EXPECT_EQ(table_to_text(PolynomialTable{}), "");
}

TEST(TableToTextTest, WritesTheShortestDigitsThatReadBackTheSameValue) {
  struct NumberCase {
    Real value;
    const char* text;
  };
  // The smallest subnormal is about 3.6e-4951, and its neighbours are 0 and about 7.3e-4951, so
  // the single digit of 4e-4951 is enough to read it back.
  const std::vector<NumberCase> cases = {
      {1.0L / 3, "0.33333333333333333334"},
      {0.1L, "0.1"},
      {1e20L, "1e+20"},
      {Limits::max(), "1.189731495357231765e+4932"},
      {-Limits::min(), "-3.3621031431120935063e-4932"},
      {Limits::denorm_min(), "4e-4951"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(table_to_text(make_table({{'f', {c.value}}})), std::string("f ") + c.text + "\n");
  }
}

struct ReadCase {
  const char* text;
  std::vector<std::pair<char, std::vector<Real>>> lines;

  // Prints the text as a quoted string with its control characters escaped, so that a case with
  // tabs or line ends stays legible in the test output.
  friend void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.text));
  }
};

class TextToTableTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextToTableTest, ReadsLettersSlotsDegreesAndValuesAsWritten) {
  const ReadCase& c = GetParam();
  const TableTextReading reading = text_to_table(c.text);
  ASSERT_TRUE(reading.ok()) << reading.error_line << ": " << reading.error;
  // Comparing descriptions rather than values keeps -0 apart from 0 and also checks that the
  // letters in use have left the pool.
  EXPECT_EQ(describe(reading.table), describe(make_table(c.lines)));
}

// The lines fill the slots in the order they stand in the text, whatever their letters; blank
// lines and comments take no slot. One literal is split after the byte order mark because the f
// that follows would otherwise be read as another hex digit of \xbf.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToTableTest,
    ::testing::Values(
        ReadCase{"", {}}, ReadCase{"\n\n", {}}, ReadCase{"g 1", {{'g', {1}}}},
        ReadCase{"f 0,5\n", {{'f', {0, 5}}}},
        ReadCase{"# a table\n\n  \t\nq 1.5e3,-2E-1,1e+2\n#\xc3\xa9t\xc3\xa9\nf -0,0\n",
                 {{'q', {1500, -0.2L, 100}}, {'f', {-0.0L, 0}}}},
        ReadCase{"h 1,2,3,4,5,6,7,8,9\n", {{'h', {1, 2, 3, 4, 5, 6, 7, 8, 9}}}},
        // What a hand-written file has: the editor's number rules, blanks
        // and tabs around the numbers, Windows line ends, a byte order mark.
        ReadCase{"h -.5,1.25\n", {{'h', {-0.5L, 1.25L}}}},
        ReadCase{"f +1, 2 ,\t3.\t\ng  .5e1 \n", {{'f', {1, 2, 3}}, {'g', {5}}}},
        ReadCase{"\xef\xbb\xbf# by hand\r\nf 1,2\r\n\r\ng -0.0,+.0\r\n",
                 {{'f', {1, 2}}, {'g', {-0.0L, 0}}}},
        ReadCase{"\xef\xbb\xbf"
                 "f 1",
                 {{'f', {1}}}},
        ReadCase{"f 007.50\ng 1.1897314953572317650e4932\nh 3e-4951\n",
                 {{'f', {7.5L}}, {'g', {Limits::max()}}, {'h', {Limits::denorm_min()}}}},
        ReadCase{"f 1\ng 2\nh 3\nj 4\nk 5\nl 6\nm 7\nn 8\np 9\nq 10\n",
                 {{'f', {1}},
                  {'g', {2}},
                  {'h', {3}},
                  {'j', {4}},
                  {'k', {5}},
                  {'l', {6}},
                  {'m', {7}},
                  {'n', {8}},
                  {'p', {9}},
                  {'q', {10}}}}));

TEST(TextToTableTest, ReadsNumbersToTheNearestValueNotByTheTypedRules) {
  // 1 plus far less than half a unit in the last place is 1, and 2.5e-4951
  // lies above half the smallest subnormal (3.6e-4951), so it is that
  // subnormal rather than 0.
  const TableTextReading reading = text_to_table("f 1.00000000000000000000001,2.5e-4951\n");
  ASSERT_TRUE(reading.ok()) << reading.error;
  // The leading coefficient comes first in the text, so the first of two numbers is the one at
  // power 1.
  EXPECT_EQ(bits_of(reading.table.slot(1).polynomial.at_power(1)), bits_of(1));
  EXPECT_EQ(bits_of(reading.table.slot(1).polynomial.at_power(0)), bits_of(Limits::denorm_min()));
}

struct BadCase {
  std::string text;
  int line;
  std::string error;

  // Cut to 60 characters because one case is longer than the 1 MiB limit and would flood the
  // output.
  friend void PrintTo(const BadCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.text.substr(0, 60));
  }
};

class BadTextTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadTextTest, IsRefusedWithItsLineAndWhatIsWrong) {
  const BadCase& c = GetParam();
  const TableTextReading reading = text_to_table(c.text);
  EXPECT_FALSE(reading.ok());
  EXPECT_EQ(reading.error_line, c.line);
  EXPECT_EQ(reading.error, c.error);
  EXPECT_EQ(describe(reading.table), describe(PolynomialTable{}));
}

const std::string not_a_letter =
    "a polynomial line starts with one of the letters f g h j k l m n p q";
const std::string one_blank = "the letter is followed by one blank, then the coefficients";

INSTANTIATE_TEST_SUITE_P(
    Texts, BadTextTest,
    ::testing::Values(
        BadCase{"i 1\n", 1, not_a_letter}, BadCase{"F 1\n", 1, not_a_letter},
        BadCase{"\n f 1\n", 2, not_a_letter}, BadCase{"1,2\n", 1, not_a_letter},
        BadCase{"f\n", 1, one_blank}, BadCase{"f1\n", 1, one_blank},
        BadCase{"f\t1\n", 1, one_blank},
        BadCase{"f 1\n# g\ng 2\nf 3\n", 4, "the letter f is already used on line 1"},
        BadCase{"f 1,2,3,4,5,6,7,8,9,10\n", 1,
                "more than nine coefficients (the degree is at most 8)"},
        BadCase{"f 1,2,3,4,5,6,7,8,9,\n", 1,
                "more than nine coefficients (the degree is at most 8)"},
        BadCase{"f \n", 1, "coefficient 1 is empty"},
        BadCase{"f 1,,2\n", 1, "coefficient 2 is empty"},
        BadCase{"f 1,2,\n", 1, "coefficient 3 is empty"},
        BadCase{"f 1 2\n", 1, "coefficient 1, '1 2', has a blank inside the number"},
        BadCase{"f 3, -\t5\n", 1, "coefficient 2, '-\\x095', has a tab inside the number"},
        BadCase{"f 2\r5\n", 1, "coefficient 1, '2\\x0d5', has a carriage return inside the number"},
        BadCase{"f 1\rg 2\r", 1, "coefficient 1, '1\\x0dg 2', is not a number"},
        BadCase{"f 1,x y\n", 1, "coefficient 2, 'x y', is not a number"},
        BadCase{"f \t \r\n", 1, "coefficient 1 is empty"},
        BadCase{"f 1, ,2\n", 1, "coefficient 2 is empty"},
        BadCase{"f .\n", 1, "coefficient 1, '.', is not a number"},
        BadCase{"f -.e5\n", 1, "coefficient 1, '-.e5', is not a number"},
        BadCase{"f ++1\n", 1, "coefficient 1, '++1', is not a number"},
        BadCase{"f 1,+-2\n", 1, "coefficient 2, '+-2', is not a number"},
        BadCase{" f 1\n", 1, not_a_letter},
        BadCase{"\xef\xbb\xbf\xef\xbb\xbf"
                "f 1\n",
                1, not_a_letter},
        BadCase{"f\r\n", 1, one_blank},
        BadCase{"f 1e\n", 1, "coefficient 1, '1e', is not a number"},
        BadCase{"f 0x10\n", 1, "coefficient 1, '0x10', is not a number"},
        BadCase{"f 1,2,-\n", 1, "coefficient 3, '-', is not a number"},
        BadCase{"f 1,\x1b[2J\n", 1, "coefficient 2, '\\e[2J', is not a number"},
        BadCase{"f 1234567890123456789012345x\n", 1,
                "coefficient 1, '123456789012345678901234...', is not a number"},
        BadCase{"f 12345678901234567890123\xc3\xa9\n", 1,
                "coefficient 1, '12345678901234567890123...', is not a number"},
        BadCase{"f inf\n", 1, "coefficient 1, 'inf', is not a finite number"},
        BadCase{"f -Infinity\n", 1, "coefficient 1, '-Infinity', is not a finite number"},
        BadCase{"f 1,NaN\n", 1, "coefficient 2, 'NaN', is not a finite number"},
        BadCase{"f 1.2e4932\n", 1, "coefficient 1, '1.2e4932', is out of range"},
        BadCase{"f -1e99999999999999999999\n", 1,
                "coefficient 1, '-1e99999999999999999999', is out of range"},
        BadCase{"f 1e-5000\n", 1, "coefficient 1, '1e-5000', is out of range"},
        BadCase{"f 1.8e-4951\n", 1, "coefficient 1, '1.8e-4951', is out of range"},
        BadCase{"f 0\n", 1, "a lone 0 is an empty slot, which a table file leaves out"},
        BadCase{"f -0.0e7\n", 1, "a lone 0 is an empty slot, which a table file leaves out"},
        BadCase{"# \xff\n", 1, "invalid UTF-8"}, BadCase{"f 1\n\xc0\x80\n", 2, "invalid UTF-8"},
        BadCase{"f 1\n\xed\xa0\x80\n", 2, "invalid UTF-8"},
        BadCase{"f 1\n#\xf4\x90\x80\x80", 2, "invalid UTF-8"},
        BadCase{"# " + std::string(table_text_limit, 'x') + "\n", 0, "larger than 1 MiB"}));

TEST(TextToTableTest, TakesATextOfExactlyTheLimit) {
  std::string text = "f 1\n#";
  // The filler lengthens the comment begun by '#', so only the size is tested; the limit itself is
  // still allowed.
  text.resize(table_text_limit, 'x');
  EXPECT_TRUE(text_to_table(text).ok());
}

/// Random values of every kind: extremes, zeros of both signs, subnormals
/// and arbitrary normal bit patterns, each sign.
class ValueSource {
 public:
  explicit ValueSource(std::uint64_t seed) : random_(seed) {}

  // Three draws in eight give the special and subnormal kinds, the other five a normal value;
  // evenly drawn bits alone would hardly ever hit the extremes.
  Real next() {
    switch (random_() % 8) {
      case 0:
        return pick({0.0L, -0.0L, Limits::max(), -Limits::max(), Limits::min()});
      case 1:
        return pick({Limits::denorm_min(), -Limits::denorm_min(), 1, -1, 0.1L});
      // Subnormal: the integer bit clear, as the x87 leaves it (a set one
      // would be a pseudo-denormal, which no arithmetic produces).
      case 2:
        // The first shift clears bit 63, the integer bit; the second, by 0 to 62, spreads the
        // values over all subnormal magnitudes and may give a zero.
        return from_bits(0, (random_() >> 1U) >> (random_() % 63));
      default:
        // The exponent runs from 1 to 0x7ffe, since 0 means subnormal and 0x7fff infinity or NaN,
        // which the text form refuses. A normal value needs its integer bit set.
        return from_bits(1 + random_() % 0x7ffe, random_() | (std::uint64_t{1} << 63U));
    }
  }
  std::uint64_t operator()() { return random_(); }
  // Handed out by reference so that a shuffle advances the same sequence; a copy would repeat
  // numbers drawn again later.
  std::mt19937_64& engine() { return random_; }

 private:
  Real pick(std::initializer_list<Real> values) {
    return *(values.begin() + static_cast<std::ptrdiff_t>(random_() % values.size()));
  }
  // Lays out the x87 format by hand: eight bytes of significand, then two with the exponent in the
  // low 15 bits and a random sign in bit 15. The exponent must therefore stay below 0x8000. The
  // padding stays zero.
  Real from_bits(std::uint64_t exponent, std::uint64_t significand) {
    std::array<unsigned char, sizeof(Real)> bytes{};
    std::memcpy(bytes.data(), &significand, 8);
    const auto sign_and_exponent = static_cast<std::uint16_t>(exponent | (random_() & 0x8000U));
    std::memcpy(bytes.data() + 8, &sign_and_exponent, 2);
    Real value = 0;
    std::memcpy(&value, bytes.data(), sizeof(Real));
    return value;
  }

  std::mt19937_64 random_;
};

PolynomialTable random_table(ValueSource& source) {
  std::string letters = all_letters;
  std::shuffle(letters.begin(), letters.end(), source.engine());
  // From 0 to 10 lines, so that both the empty and the full table come up. Taking letters from the
  // shuffled list keeps them distinct.
  std::vector<std::pair<char, std::vector<Real>>> lines(source() % (letters.size() + 1));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<Real> values(1 + source() % coefficient_count);
    for (Real& value : values) {
      value = source.next();
    }
    // The test is also true for -0, which the reader refuses just the same when it stands alone.
    if (values.size() == 1 && values[0] == 0) {
      values[0] = Limits::denorm_min();  // a lone 0 would be an empty slot
    }
    lines[i] = {letters[i], values};
  }
  return make_table(lines);
}

TEST(TableTextRoundTripTest, EveryTableReadsBackBitForBit) {
  // The fixed seed makes a failing round come back on the next run.
  ValueSource source(20261224);
  for (int round = 0; round < 1500; ++round) {
    const PolynomialTable table = random_table(source);
    const std::string text = table_to_text(table);
    const TableTextReading reading = text_to_table(text);
    ASSERT_TRUE(reading.ok()) << reading.error_line << ": " << reading.error << "\n" << text;
    ASSERT_EQ(describe(reading.table), describe(table)) << text;
    // Writing the table just read must give the same text again, so saving a loaded table changes
    // nothing.
    ASSERT_EQ(table_to_text(reading.table), text);
  }
}

}  // namespace
}  // namespace tarvesto
