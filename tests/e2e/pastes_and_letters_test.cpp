// Pastes that say what they did, and questions that take the letters the
// screen shows, in a real pseudo-terminal: a refused paste says why on the
// row below the line until the next key, a spreadsheet's row or column
// pastes into the coefficient entry as a list, a prompt refuses a paste of
// two numbers, and a stored polynomial's letter answers for its slot.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/program_wait.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"

namespace tarvesto::e2e {
namespace {

std::string pasted(const std::string& text) { return "\x1b[200~" + text + "\x1b[201~"; }

/// A minus sign as a document has it: U+2212, which code page 437 lacks.
const std::string unicode_minus = "\xe2\x88\x92";

TEST(RefusedPasteTest, SaysWhyUntilTheNextKeyAndEnterThenKeepsThePolynomial) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=1\r1,2\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(3) == " 1. f(x) = x + 2"; }));
  session.send("=1\r");
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  session.send(pasted("1, " + unicode_minus + "2, 0, 3.5"));
  ASSERT_TRUE(session.wait_until([&] {
    return session.row(19) ==
           "Paste not typed: a character the screen cannot show is not part of a number";
  })) << session.screen_text();
  EXPECT_TRUE(wait_for_coefficient_entry(session)) << "nothing typed: " << session.screen_text();
  session.send("-");
  ASSERT_TRUE(wait_for_coefficient_entry(session, "-")) << session.screen_text();
  EXPECT_EQ(session.row(19), "") << "the next key took the notice down";
  session.send("\x1b");
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = x + 2");
}

struct ListCase {
  const char* name;
  std::string paste;

  friend void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }
};

class SpreadsheetPasteTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(SpreadsheetPasteTest, TypesAListIntoTheEditor) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=1\r");
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  session.send(pasted(GetParam().paste));
  ASSERT_TRUE(wait_for_coefficient_entry(session, "1,-2,3.5")) << session.screen_text();
  session.send("\r");
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = x^2 - 2x + 3.5");
}

INSTANTIATE_TEST_SUITE_P(Pastes, SpreadsheetPasteTest,
                         ::testing::Values(ListCase{"Blanks", "1 -2 3.5"},
                                           ListCase{"Tabs", "1\t-2\t3.5\r\n"},
                                           ListCase{"Column", "1\r\n-2\r\n3.5\r\n"},
                                           ListCase{"BlanksNextToCommas", " 1 ,  -2,\t3.5 "}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(PromptPasteTest, TwoNumbersAreRefusedAndSaySo) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=" + pasted("1 0"));
  ASSERT_TRUE(session.wait_until([&] {
    return session.row(17) == "Paste not typed: an answer takes one number, and it would hold two";
  })) << session.screen_text();
  EXPECT_TRUE(wait_for_replace_prompt(session)) << "nothing typed: " << session.screen_text();
  session.send("2\r");
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
}

TEST(LetterAnswerTest, NamesTheSlotAtEveryQuestion) {
  PtySession session;
  ASSERT_TRUE(create_two_polynomials(session)) << session.screen_text();
  session.send("+f\rg\r");
  ASSERT_TRUE(session.wait_for_text("The sum is:")) << session.screen_text();
  EXPECT_TRUE(session.wait_until([&] { return session.row(20) == "x^2 + x + 1"; }))
      << session.screen_text();
  session.send("G\r");  // the sum replaces g
  ASSERT_TRUE(session.wait_until([&] { return session.row(4) == " 2. g(x) = x^2 + x + 1"; }))
      << session.screen_text();
  session.send("=f\r");
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  session.send("7\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(3) == " 1. f(x) = 7"; }))
      << session.screen_text();
  // h names no stored polynomial: it reads as text, as 0, and trashes.
  session.send("-g\rf\rh\r");
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(session.row(5), " 3.");
}

}  // namespace
}  // namespace tarvesto::e2e
