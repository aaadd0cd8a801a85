// Reading how long a parametrised string comes out: the reading must name
// every value that the string prints, or refuse; two parameters whose
// values print as long must give expansions as long.
#include "terminfo/format_lengths.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/terminfo_packages.h"
#include "terminfo/terminfo_database.h"

namespace tarvesto {
namespace {

using Values = std::vector<PrintedValue>;

TEST(FormatLengthsTest, ThePlainFormsAreReadAndEveryOtherRefused) {
  const struct {
    const char* format = nullptr;
    std::optional<Values> values;
  } cases[] = {
      {"\x1b[H", Values{}},
      {"100%%", Values{}},
      {"\x1b[%i%p1%d;%p2%dH", Values{{1, 1, 0, false}, {2, 1, 0, false}}},
      {"\x1b[%p1%d;%i%p2%dH", Values{{1, 0, 0, false}, {2, 1, 0, false}}},
      {"\x1b&a%p2%dc%p1%dY", Values{{2, 0, 0, false}, {1, 0, 0, false}}},
      {"\x1b[%p1%03dC", Values{{1, 0, 3, false}}},
      {"\x1b=%p1%' '%+%c%p2%' '%+%c", Values{{1, 32, 0, true}, {2, 32, 0, true}}},
      {"%p1%c\x1b[%p2%{1}%-%db", Values{{1, 0, 0, true}, {2, -1, 0, false}}},
      {"%{5}%p1%+%2d", Values{{1, 5, 2, false}}},
      {"%{7}%d", Values{{0, 7, 0, false}}},
      // Conditions, products, sums of both, a third parameter, other
      // conversions, termcap's implicit parameters, a second %i.
      {"\x1b[%?%p1%{5}%<%t%p2%d%e%p2%d;%p2%d%;H", std::nullopt},
      {"\x1b[%p1%p1%*%dd", std::nullopt},
      {"\x1b[%p1%p2%+%dH", std::nullopt},
      {"\x1b[%p3%dm", std::nullopt},
      {"\x1b[%p1%xm", std::nullopt},
      {"\x1b[%p1%s", std::nullopt},
      {"\x1b[%d;%dH", std::nullopt},
      {"\x1b[%{1}%p1%-%dH", std::nullopt},
      {"%i%i%p1%d", std::nullopt},
      {"\x1b[%p1%d%", std::nullopt},
      {"%{12", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printed_values(c.format), c.values) << c.format;
  }
}

TEST(FormatLengthsTest, LengthsChangeWhereAPrintedValueGainsADigitOrItsSign) {
  const Values decimal_plus_one = {{1, 1, 0, false}};
  EXPECT_TRUE(same_lengths(decimal_plus_one, 1, 0, 8, 0));
  EXPECT_FALSE(same_lengths(decimal_plus_one, 8, 0, 9, 0));     // 9 and 10
  EXPECT_FALSE(same_lengths({{1, -1, 0, false}}, 0, 0, 2, 0));  // -1 and 1
  EXPECT_TRUE(same_lengths({{2, 0, 3, false}}, 0, 5, 0, 999));
  EXPECT_FALSE(same_lengths({{2, 0, 3, false}}, 0, 999, 0, 1000));
  EXPECT_TRUE(same_lengths({{1, 0, 0, true}}, 0, 0, 255, 0));
}

/// Each pair of neighbouring parameters (along the second, and from one
/// first to the next) that the reading says print as long expands as long.
void expect_lengths_as_read(const std::string& format, const Values& values,
                            const std::string& what) {
  const long firsts[] = {0, 1, 8, 9, 10, 42, 98, 99, 100, 130};
  for (std::size_t f = 0; f < std::size(firsts); ++f) {
    for (long second = 0; second <= 130; ++second) {
      const long first = firsts[f];
      const std::size_t length = terminfo_expanded(format, first, second).size();
      if (second > 0 && same_lengths(values, first, second - 1, first, second)) {
        ASSERT_EQ(terminfo_expanded(format, first, second - 1).size(), length)
            << what << " with " << first << ", " << second;
      }
      if (f > 0 && same_lengths(values, firsts[f - 1], second, first, second)) {
        ASSERT_EQ(terminfo_expanded(format, firsts[f - 1], second).size(), length)
            << what << " with " << first << ", " << second;
      }
    }
  }
}

/// Every parametrised string of the entries that the program may meet,
/// against its own expansions: where the reading says two parameters
/// print as long, the expansions are.
TEST(FormatLengthsTest, EqualReadLengthsMeanEqualExpansionsInRealEntries) {
  const std::vector<const char*> names = {"cup",  "hpa", "vpa", "cuf",   "cub",   "cud",
                                          "cuu",  "ech", "rep", "csr",   "il",    "dl",
                                          "indn", "rin", "ich", "setaf", "setab", "sgr"};
  int read = 0;
  for (const char* type :
       {"xterm-256color", "screen", "tmux-256color", "linux", "vt100", "rxvt", "putty",
        "st-256color", "ansi", "adm3a", "vt52", "hpterm", "wy50", "ibm3151"}) {
    const std::optional<TerminfoEntry> entry = read_terminfo_entry(type, names);
    ASSERT_TRUE(entry.has_value()) << testing::missing_terminfo_entry(type);
    for (std::size_t n = 0; n < names.size(); ++n) {
      const std::string& format = entry->strings.at(n);
      const std::optional<Values> values = printed_values(format);
      if (format.empty() || !values) {
        continue;
      }
      ++read;
      expect_lengths_as_read(format, *values, std::string(type) + " " + names[n]);
    }
  }
  EXPECT_GT(read, 20);  // the plain forms are most of what entries hold
}

}  // namespace
}  // namespace tarvesto
