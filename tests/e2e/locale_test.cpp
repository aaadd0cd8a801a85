// The line cell (code page 437's 196) in a UTF-8 locale and in the C locale.
//
// A character typed at the slot prompt is echoed into a cell, which makes a
// 196 appear without any arithmetic: in a UTF-8 locale the user types U+2500
// and the terminal receives it back as U+2500; in the C locale the byte 196
// is drawn with the terminal's line-drawing character set.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

const int prompt_row = 16;
const int echo_column = static_cast<int>(replace_prompt.size()) + 1;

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
};

void PrintTo(const LocaleCase& the_case, std::ostream* out) { *out << the_case.locale; }

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, TheLineCellIsTheBoxDrawingLineAndNothingElseChanges) {
  const LocaleCase& the_case = GetParam();
  PtySession session({.locale = the_case.locale});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  const std::size_t before = session.output().size();
  session.send(the_case.typed + the_case.typed + "x");
  ASSERT_TRUE(session.wait_until([&] {
    return session.cell(prompt_row, echo_column + 2) == U'x' &&
           session.cursor_column() == echo_column + 3;
  })) << session.screen_text();
  EXPECT_EQ(session.cell(prompt_row, echo_column), U'\u2500');
  EXPECT_EQ(session.cell(prompt_row, echo_column + 1), U'\u2500');
  EXPECT_NE(session.output().find(the_case.drawn_with, before), std::string::npos);
  EXPECT_EQ(session.row(15), "Commands Accepted:  = [=]");
  EXPECT_EQ(session.row(25), legend);
}

TEST(LocaleTest, TheCLocaleSendsNoByteAboveAscii) {
  PtySession session({.locale = "C"});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=\xc4");
  ASSERT_TRUE(session.wait_until([&] {
    return session.cell(prompt_row, echo_column) == U'\u2500';
  })) << session.screen_text();
  EXPECT_FALSE(has_eight_bit_byte(session.output()));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTest,
    ::testing::Values(LocaleCase{"C.UTF-8", "\xe2\x94\x80", "\xe2\x94\x80"},
                      // xterm's line drawing: switch to the DEC set, "q" is the line.
                      LocaleCase{"C", "\xc4", "\x1b(0"}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) {
      return info.index == 0 ? std::string("Utf8") : std::string("C");
    });

}  // namespace
}  // namespace tarvesto::e2e
