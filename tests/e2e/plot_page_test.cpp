// The plot page on real terminal types, in a UTF-8 locale and in the C
// locale: half blocks and box lines where they show, "*" and the terminal's
// line-drawing set where they do not, each cell as the page planned it; the
// whole page on 25 rows and on 24; and its closing key handed back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "console/console.h"
#include "console/screen_text.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"
#include "ops/plot_command.h"

namespace tarvesto::e2e {
namespace {

/// x^3 - 2x, whose page has roots, turning points and both axes.
const std::string entered = "=1\r1,0,-2,0\r";

struct PlotCase {
  const char* name;
  const char* locale;
  const char* term;
  int rows;
  /// What the terminal can show, and so what the page is drawn with.
  CellRepertoire repertoire;
};

void PrintTo(const PlotCase& the_case, std::ostream* out) { *out << the_case.name; }

/// The page as the program plans it for that repertoire, row by row.
Screen planned_page(CellRepertoire repertoire) {
  PolynomialTable table;
  table.slot(1).polynomial.degree = 3;
  table.slot(1).polynomial.at_power(3) = 1;
  table.slot(1).polynomial.at_power(1) = -2;
  condense_table(table);
  Screen screen;
  ScriptedKeyboard keyboard("1\rx", repertoire);
  Console console(screen, keyboard);
  plot_command(console, table);
  return screen;
}

/// The terminal row that shows a screen row: a 24-row terminal leaves
/// row 2 out.
int shown_row(int screen_row, int rows) {
  return rows == 24 && screen_row > 1 ? screen_row - 1 : screen_row;
}

bool has_eight_bit_byte(const std::string& bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

class PlotPageTest : public ::testing::TestWithParam<PlotCase> {};

TEST_P(PlotPageTest, ShowsEveryCellAsPlannedAndAnyKeyReturns) {
  const PlotCase& c = GetParam();
  PtySession session({.term = c.term, .locale = c.locale, .rows = c.rows});
  ASSERT_TRUE(session.wait_until([&] { return session.row(1) == "Tarvesto"; }));
  session.send(entered);
  ASSERT_TRUE(session.wait_until([&] {
    return session.row(shown_row(3, c.rows)).starts_with(" 1. f(x) = x^3");
  })) << session.screen_text();
  const std::size_t before = session.output().size();
  session.send("v1\r");
  const int pause_row = shown_row(25, c.rows);
  ASSERT_TRUE(session.wait_for_row(pause_row, "Press any key")) << session.screen_text();
  const Screen planned = planned_page(c.repertoire);
  for (int row = 1; row <= 25; ++row) {
    if (row != 2 || c.rows == 25) {
      EXPECT_EQ(session.row(shown_row(row, c.rows)), row_text(planned, row)) << "row " << row;
    }
  }
  EXPECT_EQ(session.row(1), "f(x) = x^3 - 2x");
  EXPECT_EQ(session.row(shown_row(23, c.rows)), "Roots: -1.4142135623731  0  1.4142135623731");
  const std::string page = session.screen_text();
  const bool blocks =
      page.find("\u2584") != std::string::npos || page.find("\u2580") != std::string::npos;
  EXPECT_EQ(blocks, c.repertoire.half_blocks) << page;
  EXPECT_EQ(page.find('*') != std::string::npos, !c.repertoire.half_blocks) << page;
  EXPECT_NE(page.find("\u2500\u2500\u2500"), std::string::npos) << page;
  EXPECT_NE(page.find("\u2502"), std::string::npos) << page;
  if (std::string(c.locale) == "C") {
    EXPECT_FALSE(has_eight_bit_byte(session.output().substr(before)));
  }

  session.send("x");
  EXPECT_TRUE(session.wait_until([&] {
    return session.row(1) == "Tarvesto" &&
           session.row(shown_row(15, c.rows)) == commands_row("= + - * / ");
  })) << session.screen_text();
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, PlotPageTest,
    ::testing::Values(PlotCase{"Utf8Xterm", "C.UTF-8", "xterm-256color", 25, {true, true}},
                      PlotCase{"Utf8Vt100", "C.UTF-8", "vt100", 25, {true, true}},
                      PlotCase{"CXterm", "C", "xterm-256color", 25, {false, true}},
                      PlotCase{"CVt100", "C", "vt100", 25, {false, true}},
                      PlotCase{"Utf8Xterm24Rows", "C.UTF-8", "xterm-256color", 24, {true, true}},
                      PlotCase{"CVt100_24Rows", "C", "vt100", 24, {false, true}}),
    [](const ::testing::TestParamInfo<PlotCase>& test_case) {
      return std::string(test_case.param.name);
    });

TEST(PlotPageTest, EqualsOnThePageStartsTheReplaceCommand) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send(entered);
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  session.send("v1\r");
  ASSERT_TRUE(session.wait_for_row(25, "Press any key")) << session.screen_text();
  session.send("=");
  EXPECT_TRUE(session.wait_until([&] {
    return session.row(15) == "Commands Accepted:  = + - * / [=]" &&
           session.row(16).starts_with(std::string(replace_prompt).substr(0, 40));
  })) << session.screen_text();
}

}  // namespace
}  // namespace tarvesto::e2e
