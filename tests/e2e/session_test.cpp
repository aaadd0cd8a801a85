// Whole sessions of the real program in a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/program_wait.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"
#include "support/quitting.h"

namespace tarvesto::e2e {
namespace {

TEST(SessionTest, StartsOnTheMainScreenWithTheCursorInTheBrackets) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  for (int slot = 1; slot <= 10; ++slot) {
    EXPECT_EQ(session.row(slot + 2), (slot < 10 ? " " : "") + std::to_string(slot) + ".");
  }
  for (const int blank : {2, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
    EXPECT_EQ(session.row(blank), "") << "row " << blank;
  }
  EXPECT_EQ(session.cursor_row(), 15);
  EXPECT_EQ(session.cursor_column(), 24);
  EXPECT_TRUE(session.cursor_visible());
  EXPECT_TRUE(session.alternate_screen());
}

TEST(SessionTest, F1ShowsTheHelpAndAnyKeyBringsTheMainScreenBack) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send(f1_key);
  ASSERT_TRUE(wait_for_help(session)) << session.screen_text();
  EXPECT_EQ(session.row(3),
            "To create a new polynomial or change an existing one, press = and enter the");
  session.send("x");
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  EXPECT_EQ(session.cursor_column(), 24);  // F1 was not echoed into the brackets
}

TEST(SessionTest, CreatesTwoPolynomialsAndOffersTheArithmetic) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=1\r1,-2,0,3.5\r");
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = x^3 - 2x^2 + 3.5");
  session.send("=2\r");
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  session.send("4,1,-1");
  ASSERT_TRUE(wait_for_coefficient_entry(session, "4,1,-1")) << session.screen_text();
  session.send("\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(4) == " 2. g(x) = 4x^2 + x - 1"; }) &&
              wait_for_main_screen(session, "= + - * / "))
      << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = x^3 - 2x^2 + 3.5");
}

TEST(SessionTest, EscEndsWithStatusZeroAndLeavesTheLastScreenAboveThePrompt) {
  // Taller than the screen, so that all 25 rows and the line below fit.
  PtySession session({.rows = 30});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=1\r7\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(3) == " 1. f(x) = 7"; }) &&
              wait_for_main_screen(session, "= + - * / "))
      << session.screen_text();
  ASSERT_TRUE(testing::quits_cleanly(session)) << session.screen_text();
  EXPECT_FALSE(session.alternate_screen());
  EXPECT_TRUE(session.cursor_visible());
  EXPECT_EQ(session.row(1), "Tarvesto");
  EXPECT_EQ(session.row(3), " 1. f(x) = 7");
  EXPECT_EQ(session.row(15), commands_row("= + - * / "));
  EXPECT_EQ(session.row(25), legend);
  EXPECT_EQ(session.cursor_row(), 26);
  EXPECT_EQ(session.cursor_column(), 1);
  EXPECT_TRUE(same_modes(session.current_modes(), session.initial_modes()));
}

TEST(SessionTest, SendsOnlyWhatChangedAndNeverClearsTheTerminalAgain) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  const std::size_t before = session.output().size();
  // An ignored key, then the replace command: only row 15's echo and the
  // prompt on row 16 change.
  session.send("a=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  const std::string update = session.output().substr(before);
  EXPECT_LT(update.size(), 200U) << update;
  EXPECT_EQ(update.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(session.row(15), "Commands Accepted:  = [=]");
}

TEST(SessionTest, SendsEachFrameInOneWrite) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send(f1_key);
  ASSERT_TRUE(wait_for_help(session)) << session.screen_text();
  session.read_until_quiet(std::chrono::milliseconds(50));
  const long before = session.usage().write_calls;
  // Closing the help page redraws nearly every row: a frame that a library
  // writing out each cursor move on its own sends in some twenty pieces. The
  // cursor, shown again, goes out in a piece of its own.
  session.send("x");
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.read_until_quiet(std::chrono::milliseconds(50));
  EXPECT_LE(session.usage().write_calls - before, 2);
}

TEST(SessionTest, WaitsForAKeyBlockedWithoutATimeout) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  // Blocked in one wait that only input or a signal ends: no timer wakes
  // the program and it polls nothing, so it takes no processor time.
  EXPECT_TRUE(session.wait_until([&] {
    const std::optional<PollWait> wait = poll_wait(session.pid());
    return wait && !wait->timeout;
  }));
}

TEST(SessionTest, RefusesTerminalTypesItCannotDrawOn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"no-such-terminal", "tarvesto: unknown terminal type 'no-such-terminal'"},
      {"dumb", "tarvesto: the terminal type 'dumb' cannot place the cursor"}};
  for (const auto& [term, message] : cases) {
    PtySession session({.term = term});
    const std::optional<int> status = session.wait_for_exit();
    ASSERT_TRUE(status.has_value()) << term;
    EXPECT_TRUE(exited_with(*status, 1)) << term << " " << *status;
    EXPECT_TRUE(session.screen_text().find(message) != std::string::npos) << session.screen_text();
    EXPECT_TRUE(same_modes(session.current_modes(), session.initial_modes())) << term;
  }
}

TEST(SessionTest, ControlCharactersInTermAreShownEscapedNotObeyed) {
  PtySession session({.term = "\x1b[2J\x1b]0;pwned\a"});
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with(*status, 1)) << *status;
  // The message is the first line the program writes, all of it printable.
  const std::string& output = session.output();
  EXPECT_EQ(output.substr(0, output.find('\n')),
            "tarvesto: unknown terminal type '\\e[2J\\e]0;pwned\\x07'\r");
  EXPECT_EQ(session.row(1), "tarvesto: unknown terminal type '\\e[2J\\e]0;pwned\\x07'");
}

}  // namespace
}  // namespace tarvesto::e2e
