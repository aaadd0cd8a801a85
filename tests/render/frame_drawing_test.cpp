/*
 * Checks the bytes a FrameDrawing sends to bring a terminal up to date with a Screen. It remembers
 * what it last sent, so each update returns just the difference, and resize or forget makes the
 * next one draw everything again. Below 80 columns or 24 rows a notice takes the screen's place.
 */
#include "render/frame_drawing.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvesto {
namespace {

TerminalCapabilities small_entry() {
  return TerminalCapabilities({{"cup", "\x1b[%i%p1%d;%p2%dH"},
                               {"cr", "\r"},
                               {"el", "\x1b[K"},
                               {"civis", "\x1b[?25l"},
                               {"cnorm", "\x1b[?25h"},
                               {"clear", "\x1b[H\x1b[2J"}},
                              true, true, true);
}

TerminalStrings small_strings() {
  TerminalStrings strings;
  // %i makes the row and column in cursor_move count from 1, so the top left cell is addressed as
  // 1;1.
  strings.clear = "\x1b[H\x1b[2J";
  strings.cursor_move = "\x1b[%i%p1%d;%p2%dH";
  strings.hide_cursor = "\x1b[?25l";
  return strings;
}

FrameDrawing drawing_at(TerminalSize size) {
  FrameDrawing drawing(small_entry(), small_strings());
  drawing.resize(size);
  return drawing;
}

TEST(FrameDrawingTest, ATooSmallTerminalGetsTheNoticeOnceWrappedToItsWidth) {
  FrameDrawing drawing = drawing_at({20, 40});
  const Screen screen;
  // The size is given as rows, then columns, but the notice says 40x20, columns first. Its first
  // line ends at 33 characters because " 40x20):" would make 41.
  EXPECT_EQ(drawing.update(screen),
            "\x1b[H\x1b[2J"
            "\x1b[1;1H80x24 or more needed (this one is"
            "\x1b[2;1H40x20): Tarvesto needs a terminal of at"
            "\x1b[3;1Hleast 80 columns and 24 rows\x1b[?25l");
  EXPECT_EQ(drawing.update(screen), "");
}

TEST(FrameDrawingTest, TheNoticeStopsAtTheTerminalsLastRow) {
  // The notice has about a hundred characters, far more than two rows of 20 can hold.
  FrameDrawing drawing = drawing_at({2, 20});
  const std::string bytes = drawing.update(Screen());
  EXPECT_NE(bytes.find("\x1b[2;1H"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("\x1b[3;1H"), std::string::npos) << bytes;
}

TEST(FrameDrawingTest, SendsNothingForAnUnchangedScreenAndAllAfterAResizeOrForget) {
  FrameDrawing drawing = drawing_at({25, 80});
  Screen screen;
  for (const char letter : std::string("Tarvesto")) {
    screen.put(static_cast<unsigned char>(letter));
  }
  // rfind from position 0 matches at the very start or not at all: a first drawing begins by
  // clearing the terminal.
  EXPECT_EQ(drawing.update(screen).rfind("\x1b[H\x1b[2J", 0), 0U);
  EXPECT_EQ(drawing.update(screen), "");
  screen.put('!');
  const std::string change = drawing.update(screen);
  EXPECT_NE(change.find('!'), std::string::npos) << change;
  EXPECT_EQ(change.find("Tarvesto"), std::string::npos) << change;
  drawing.resize({30, 100});
  EXPECT_NE(drawing.update(screen).find("Tarvesto"), std::string::npos);
  drawing.forget();
  EXPECT_NE(drawing.update(screen).find("Tarvesto"), std::string::npos);
}

}  // namespace
}  // namespace tarvesto
