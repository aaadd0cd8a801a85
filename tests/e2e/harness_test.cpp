// The harness itself: keys typed at once far beyond what the terminal's
// buffers hold, to a program that writes back all it reads; and its
// emulator, with and without an alternate screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/pty_session.h"

namespace tarvesto::e2e {
namespace {

TEST(HarnessTest, TypesAMegabyteIntoAProgramThatEchoesItWithoutEitherSideBlocking) {
  // cat writes back each byte it reads; once its output is full it stops
  // reading, so the keys go in only while the output is being read.
  PtySession session({.command = {"/bin/sh", "-c", "stty raw -echo && printf ready && exec cat"}});
  ASSERT_TRUE(session.wait_for_text("ready"));
  const std::size_t before = session.output().size();
  std::string line(1023, 'k');
  line += '.';
  std::string keys;
  while (keys.size() < std::size_t{1024} * 1024) {
    keys += line;
  }
  session.send(keys);
  EXPECT_TRUE(session.wait_until([&] { return session.output().size() - before >= keys.size(); }))
      << session.output().size() - before << " of " << keys.size() << " bytes came back";
}

}  // namespace
}  // namespace tarvesto::e2e

namespace tarvesto::harness {
namespace {

TEST(EmulatorTest, WithoutAnAlternateScreenItIgnoresTheSwitchWholeHoweverItIsSplit) {
  for (const bool has_alternate_screen : {true, false}) {
    Emulator emulator(3, 10, true, has_alternate_screen);
    emulator.feed("\x1b[2;3Ha\x1b[?10");
    emulator.feed("49h\x1b[?25lb\x1b");
    EXPECT_EQ(emulator.alternate_screen(), has_alternate_screen);
    emulator.feed("[?1049lc");
    // Without the switch "b" went to the one screen, and the cursor stayed
    // after it.
    EXPECT_EQ(emulator.row(2), has_alternate_screen ? "  ac" : "  abc") << has_alternate_screen;
    EXPECT_FALSE(emulator.alternate_screen());
  }
}

TEST(EmulatorTest, KeepsTheRowsThatScrollOffTheTop) {
  Emulator emulator(2, 10, true);
  emulator.feed("one\r\ntwo\r\nthree\r\nfour");
  EXPECT_EQ(emulator.scrolled_off(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(emulator.row(1), "three");
}

TEST(EmulatorTest, ARowReadInOneCallHoldsWhatItsCellsHoldUpToTheLastThatIsNotBlank) {
  Emulator emulator(4, 10, true);
  // Row 1: a gap never written; row 2: a blank written last; row 3: cells
  // erased in the middle and a glyph beyond ASCII; row 4: the last column.
  emulator.feed(
      "\x1b[1;1Ha\x1b[1;5Hb\x1b[2;1Hcd \x1b[3;1Hefghij\x1b[3;3H\x1b[2X\xe2\x94\x80"
      "\x1b[4;10Hk");
  std::u32string read;
  for (int row = 1; row <= 4; ++row) {
    std::u32string cells;
    for (int column = 1; column <= 10; ++column) {
      cells += emulator.cell(row, column);
    }
    cells.erase(cells.find_last_not_of(U' ') + 1);
    emulator.row_characters(row, read);
    EXPECT_EQ(read, cells) << "row " << row;
  }
  EXPECT_EQ(read, U"         k");
}

}  // namespace
}  // namespace tarvesto::harness
