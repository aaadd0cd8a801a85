// The line cell (code page 437's 196) in a UTF-8 locale and in the C locale:
// the box-drawing line U+2500 either way, sent as UTF-8 in the one and with
// the terminal's line-drawing character set in the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

bool has_eight_bit_byte(const std::string& bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

struct LocaleCase {
  const char* locale;
  /// What the user types for the line character.
  std::string typed;
  /// Bytes that the terminal must receive to draw it.
  std::string drawn_with;
  /// How a typed Ctrl-A (code 1) shows.
  char32_t control_glyph;
};

void PrintTo(const LocaleCase& the_case, std::ostream* out) { *out << the_case.locale; }

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, TheFractionLineIsTheBoxDrawingLineAndNothingElseChanges) {
  PtySession session({.locale = GetParam().locale});
  ASSERT_TRUE(create_two_polynomials(session)) << session.screen_text();
  const std::size_t before = session.output().size();
  session.send("/1\r2\r");
  ASSERT_TRUE(wait_for_division_result(session)) << session.screen_text();
  EXPECT_EQ(session.row(21), "x - 2 + \u2500\u2500\u2500\u2500\u2500\u2500\u2500");
  EXPECT_NE(session.output().find(GetParam().drawn_with, before), std::string::npos);
  EXPECT_EQ(session.row(20), "           3");
  EXPECT_EQ(session.row(22), "         x + 2");
  EXPECT_EQ(session.row(15), "Commands Accepted:  = + - * / [/]");
  EXPECT_EQ(session.row(3), " 1. f(x) = x^2 - 1");
}

TEST_P(LocaleTest, ALineCharacterTypedAtAPromptIsEchoedAsTheLineCell) {
  const int echo_column = static_cast<int>(replace_prompt.size()) + 1;
  PtySession session({.locale = GetParam().locale});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=" + GetParam().typed + "x");
  ASSERT_TRUE(wait_for_row_and_cursor(session, 16, std::string(replace_prompt) + "\u2500" + "x",
                                      echo_column + 2))
      << session.screen_text();
  EXPECT_EQ(session.cell(16, echo_column), U'\u2500');
}

TEST_P(LocaleTest, ATypedControlCharacterShowsAsAGlyphAndNeverReachesTheTerminal) {
  const int echo_column = static_cast<int>(replace_prompt.size()) + 1;
  PtySession session({.locale = GetParam().locale});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  const std::size_t before = session.output().size();
  session.send("\x01x");
  ASSERT_TRUE(session.wait_until([&] {
    return session.cell(16, echo_column + 1) == U'x' && session.cursor_column() == echo_column + 2;
  })) << session.screen_text();
  EXPECT_EQ(session.cell(16, echo_column), GetParam().control_glyph);
  EXPECT_EQ(session.output().find('\x01', before), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTest,
    ::testing::Values(LocaleCase{"C.UTF-8", "\xe2\x94\x80", "\xe2\x94\x80", U'\u263a'},
                      // xterm's line drawing: switch to the DEC set, "q" is the line.
                      LocaleCase{"C", "\xc4", "\x1b(0", U'?'}),
    [](const ::testing::TestParamInfo<LocaleCase>& test_case) {
      return test_case.index == 0 ? std::string("Utf8") : std::string("C");
    });

TEST(LocaleTest, TheCLocaleSendsNoByteAboveAscii) {
  PtySession session({.locale = "C"});
  ASSERT_TRUE(create_two_polynomials(session)) << session.screen_text();
  session.send("/1\r2\r");
  ASSERT_TRUE(wait_for_division_result(session)) << session.screen_text();
  EXPECT_EQ(session.cell(21, 9), U'\u2500');
  EXPECT_FALSE(has_eight_bit_byte(session.output()));
}

}  // namespace
}  // namespace tarvesto::e2e
