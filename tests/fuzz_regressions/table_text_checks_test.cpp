// The table text fuzzer's checks must fail on the faults they stand for: a
// reader that accepts what the format refuses (a blank inside a number) or
// refuses what it allows (Windows line ends, a byte order mark),
// reads a number other than to its nearest value or puts a refusal on the
// wrong line, and a writer that drops a digit; and the seeds pass them.
#include "table_text_checks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "seed_inputs.h"

namespace tarvesto::fuzz {
namespace {

/// Reads "1 2" as "12": takes a blank inside a number.
TableTextReading reader_joining_digits(std::string_view text) {
  std::string changed(text);
  for (std::size_t at = changed.find(' ', 1); at != std::string::npos && at + 1 < changed.size();
       at = changed.find(' ', at + 1)) {
    if (std::isdigit(static_cast<unsigned char>(changed[at - 1])) != 0 &&
        std::isdigit(static_cast<unsigned char>(changed[at + 1])) != 0) {
      changed.erase(at, 1);
    }
  }
  return text_to_table(changed);
}

/// What a reader of one kind of line end and no byte order mark says: the
/// first line with a carriage return or the mark is refused.
TableTextReading reader_of_unix_text(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF") || text.find('\r') != std::string_view::npos) {
    TableTextReading refused;
    refused.error = "not a number";
    refused.error_line = 1;
    return refused;
  }
  return text_to_table(text);
}

/// Refuses every text with a byte beyond ASCII, as if UTF-8 were not read.
TableTextReading reader_of_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      TableTextReading refused;
      refused.error = "not ASCII";
      refused.error_line = 1;
      return refused;
    }
  }
  return text_to_table(text);
}

/// Rounds every coefficient read to a double's precision.
TableTextReading reader_of_doubles(std::string_view text) {
  TableTextReading reading = text_to_table(text);
  for (Slot& slot : reading.table.slots) {
    for (Real& value : slot.polynomial.coefficients) {
      value = static_cast<double>(value);
    }
  }
  return reading;
}

/// Counts lines from 0.
TableTextReading reader_counting_from_zero(std::string_view text) {
  TableTextReading reading = text_to_table(text);
  reading.error_line -= reading.error_line > 0 ? 1 : 0;
  return reading;
}

/// Writes every number with one significant digit fewer than needed.
std::string writer_short_of_a_digit(const PolynomialTable& table) {
  std::string text;
  for (int number = 1; number <= last_slot && !is_empty(table.slot(number)); ++number) {
    const Slot& slot = table.slot(number);
    text += std::string(1, slot.letter) + " ";
    for (int power = slot.polynomial.degree; power >= 0; --power) {
      std::array<char, 64> digits{};
      std::snprintf(digits.data(), digits.size(), "%.18Lg", slot.polynomial.at_power(power));
      text += std::string(digits.data()) + (power > 0 ? "," : "\n");
    }
  }
  return text;
}

struct BrokenCase {
  const char* fault;
  TableTextFormat format;
  std::string text;
};

TEST(TableTextChecksTest, EachFaultOfTheFormatIsFound) {
  const std::vector<BrokenCase> cases = {
      {"takes a blank inside", {reader_joining_digits, table_to_text}, "f 1 2\n"},
      {"refuses CRLF", {reader_of_unix_text, table_to_text}, "f 1,-.5\r\n"},
      {"refuses the mark",
       {reader_of_unix_text, table_to_text},
       "\xEF\xBB\xBF"
       "f .5\n"},
      {"refuses UTF-8", {reader_of_ascii, table_to_text}, "# caf\xc3\xa9\nf 1\n"},
      {"reads doubles", {reader_of_doubles, table_to_text}, "f 0.1\n"},
      {"counts from 0", {reader_counting_from_zero, table_to_text}, "f 1\nf 2\n"},
      {"short of a digit", {text_to_table, writer_short_of_a_digit}, "f 0.33333333333333333334\n"},
  };
  for (const BrokenCase& c : cases) {
    EXPECT_TRUE(find_table_text_faults(c.text).empty()) << c.fault << " (real format)";
    EXPECT_FALSE(find_table_text_faults(c.text, c.format).empty()) << c.fault;
  }
}

TEST(TableTextChecksTest, ATableFromBytesSurvivesTheRealFormatButNotAShortWriter) {
  const std::vector<std::uint8_t> bytes = {1, 3, 0, 1,  2,    3,    4, 5, 6,
                                           7, 8, 9, 10, 0xff, 0xff, 0, 8};
  const PolynomialTable table = table_from_bytes(bytes);
  EXPECT_FALSE(is_empty(table.slot(1)));
  EXPECT_EQ(find_round_trip_faults(table), std::vector<std::string>{});
  EXPECT_FALSE(find_round_trip_faults(table, {text_to_table, writer_short_of_a_digit}).empty());
}

TEST(TableTextChecksTest, EverySeedPassesTheChecks) {
  const std::vector<SeedInput> seeds = seed_inputs(TARVESTO_TABLE_TEXT_CORPUS);
  for (const SeedInput& seed : seeds) {
    ASSERT_FALSE(seed.bytes.empty()) << seed.path;
    EXPECT_EQ(find_table_text_input_faults(seed.bytes), std::vector<std::string>{}) << seed.path;
  }
  EXPECT_GT(seeds.size(), 0U);
}

}  // namespace
}  // namespace tarvesto::fuzz
