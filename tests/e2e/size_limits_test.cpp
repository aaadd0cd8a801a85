// Sizes at the limits of what the kernel reports: 0x0, as a serial line
// has, and sizes past what the terminal library can hold, at the start and
// set by stty while the program runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/program_terminal.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"
#include "support/quitting.h"

namespace tarvesto::e2e {
namespace {

/// The shell command that sets the kernel's size, then becomes the program.
std::string at_size(int rows, int columns, const std::string& environment = "") {
  // at_size(0, 0, "LINES=25") gives "stty rows 0 cols 0 && exec /usr/bin/env LINES=25" and the
  // program. If stty fails the program does not start, and exec keeps the process id, so signals
  // and the exit status belong to the program and not to a shell. An empty environment only leaves
  // an extra blank.
  return "stty rows " + std::to_string(rows) + " cols " + std::to_string(columns) +
         " && exec /usr/bin/env " + environment + " " + TARVESTO_PROGRAM;
}

using testing::quits_cleanly;

struct HugeSize {
  const char* name;
  int rows;
  int columns;
};

void PrintTo(const HugeSize& size, std::ostream* out) { *out << size.name; }

class HugeSizeTest : public ::testing::TestWithParam<HugeSize> {};

TEST_P(HugeSizeTest, StartsAtThatSizeWithTheScreenAtTheTopLeft) {
  // Only the size the kernel reports is changed; the emulator keeps its default size, so what the
  // program draws at the top left can be read as usual.
  PtySession session({.command = {"/bin/sh", "-c", at_size(GetParam().rows, GetParam().columns)}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  // Return on an empty slot prompt goes back without creating anything, hence the main screen with
  // "= " as the only command.
  session.send("\r");
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  EXPECT_TRUE(quits_cleanly(session));
}

TEST_P(HugeSizeTest, GoesOnAfterSttySetsThatSizeWhileItRuns) {
  PtySession session;
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  // Sets the size from the program's side of the terminal, as stty would, and leaves the emulator
  // alone; resize below brings the two together again.
  ProgramTerminal(session.pid()).set_size(GetParam().rows, GetParam().columns);
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  session.resize(25, 80);
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  session.send("\r");
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  EXPECT_TRUE(quits_cleanly(session));
}

// 32768 is one more than a signed 16-bit number holds, and 65535 is the most that the kernel's
// unsigned 16-bit fields can report. Rows and columns are tried apart and then together.
INSTANTIATE_TEST_SUITE_P(Sizes, HugeSizeTest,
                         ::testing::Values(HugeSize{"Columns32768", 25, 32768},
                                           HugeSize{"Rows32768", 32768, 80},
                                           HugeSize{"Rows40000", 40000, 80},
                                           HugeSize{"Columns65535", 25, 65535},
                                           HugeSize{"Largest", 65535, 65535}),
                         [](const ::testing::TestParamInfo<HugeSize>& test_case) {
                           return std::string(test_case.param.name);
                         });

TEST(SizeLimitsTest, ATerminalOf32768ColumnsShowsTheScreenAtItsTopLeft) {
  // Here the emulator itself is that wide, so cells far to the right can be inspected too.
  PtySession session({.columns = 32768});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send(f1_key);
  ASSERT_TRUE(wait_for_help(session)) << session.screen_text();
  for (const int row : {1, 3, 22}) {
    // A sample instead of every column: 81, 1078 and so on up to 31985, which is 33 cells in each
    // of the three rows.
    for (int column = 81; column <= 32768; column += 997) {
      ASSERT_EQ(session.cell(row, column), U' ') << row << "," << column;
    }
  }
  session.send("x");
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  EXPECT_TRUE(quits_cleanly(session));
}

TEST(SizeLimitsTest, ASizeOfZeroTakesTheTerminalDescriptionsSize) {
  // xterm-256color's entry says 80x24: the view without row 2.
  PtySession session({.rows = 24, .command = {"/bin/sh", "-c", at_size(0, 0)}});
  // Row 15 of the screen stands on row 14, since row 2 is left out. wait_for_main_screen expects
  // all 25 rows and cannot be used here.
  ASSERT_TRUE(wait_for_row_and_cursor(session, 14, commands_row("= "), 24))
      << session.screen_text();
  EXPECT_EQ(session.row(1), "Tarvesto");
  EXPECT_EQ(session.row(2), " 1.");
  EXPECT_EQ(session.row(24), legend);
  EXPECT_TRUE(quits_cleanly(session));
}

TEST(SizeLimitsTest, ASizeOfZeroTakesLinesAndColumnsBeforeTheTerminalDescription) {
  // The full screen with its 25 rows shows that LINES was taken; the description's 24 rows would
  // have moved everything below row 2 up by one.
  PtySession session({.command = {"/bin/sh", "-c", at_size(0, 0, "LINES=25 COLUMNS=80")}});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  EXPECT_TRUE(quits_cleanly(session));
}

TEST(SizeLimitsTest, LinesAndColumnsOutOfRangeAreNotTaken) {
  // "40000x" is not wholly a number and 99999 is beyond 65535. The 24-row view shows that the size
  // came from the terminal description instead.
  PtySession session(
      {.rows = 24, .command = {"/bin/sh", "-c", at_size(0, 0, "LINES=40000x COLUMNS=99999")}});
  ASSERT_TRUE(wait_for_row_and_cursor(session, 14, commands_row("= "), 24))
      << session.screen_text();
  EXPECT_TRUE(quits_cleanly(session));
}

}  // namespace
}  // namespace tarvesto::e2e
