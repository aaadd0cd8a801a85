#include "render/renderer.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/update_bound.h"
#include "terminfo/terminal_capabilities.h"
#include "xterm_strings.h"

namespace tarvesto {
namespace {

/// A small entry with xterm's strings: what each choice costs is plain.
/// No inserted characters, and only the two line characters it draws.
TerminalCapabilities xterm_like(bool utf8 = true) {
  std::map<std::string, std::string> strings = testing::xterm_strings();
  strings.erase("ich");
  strings["acsc"] = "qqxx";
  return TerminalCapabilities(strings, true, true, utf8);
}

/// A grid of rows of text, blanks to the right, the cursor hidden at home.
Grid grid(std::initializer_list<std::string_view> rows, int columns = 20) {
  Grid g;
  g.rows = static_cast<int>(rows.size());
  g.columns = columns;
  for (const std::string_view row : rows) {
    std::string text(row);
    text.resize(static_cast<std::size_t>(columns), ' ');
    g.cells.insert(g.cells.end(), text.begin(), text.end());
  }
  return g;
}

/// The grid with its hidden cursor elsewhere.
Grid with_cursor(Grid g, int row, int column) {
  g.cursor_row = row;
  g.cursor_column = column;
  return g;
}

std::string update(const Grid& before, const Grid& after, const TerminalCapabilities& terminal) {
  return render_grid_update(&before, after, terminal).bytes;
}

/// An update from one grid to the next and the bytes it must be.
struct Case {
  const char* what;
  Grid before;
  Grid after;
  std::string bytes;
};

TEST(RendererTest, ChoosesTheCheapestStringsForEachChange) {
  const TerminalCapabilities terminal = xterm_like();
  const Case cases[] = {
      {"nothing changed: nothing sent", grid({"ab", "cd"}), grid({"ab", "cd"}), ""},
      {"a line feed moves down a row in the cursor's column", grid({"x", ""}), grid({"x", "y"}),
       "\ny"},
      {"writing through one unchanged cell beats a move", grid({"abc"}), grid({"xbz"}), "xbz"},
      {"a far cell on the same row: a column address", grid({"a"}), grid({"a              z"}),
       "\x1b[16Gz"},
      {"blanks to the end of the row: erase to end of line (col 6 is blank already)",
       grid({"hello world", "next"}), grid({"hello", "next"}), "\x1b[7G\x1b[K"},
      {"many rows blanked: erase below once", grid({"keep", "aaaa", "bbbb", "cccc", "dddd"}),
       grid({"keep", "", "", "", ""}), "\n\x1b[J"},
      {"a run of one glyph: repeat", grid({""}), grid({"==========="}), "=\x1b[10b"},
      {"blanks inside a row: erase characters", grid({"abcdefghijklmnopqrst"}),
       grid({"a          lmnopqrst"}), "a\x1b[10X"},
      // Found by the fuzzer against the bench's bound: up four rows and an
      // erase (7 bytes) where the row's start has the shortest address.
      {"a row to blank: home and erase, not a move to its first change",
       with_cursor(grid({"            ,,,,,,,", "", "", "", ""}), 5, 2), grid({"", "", "", "", ""}),
       "\x1b[H\x1b[K"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(update(c.before, c.after, terminal), c.bytes) << c.what;
  }
}

TEST(RendererTest, AKeptRendererGivesTheUpdatesOfAFreshOne) {
  // Frame after frame, each one's erased rows differing from the last's.
  const std::vector<Grid> frames = {
      grid({"hello world", "abc", "ghi", "jkl"}),
      grid({"hello", "abc", "", ""}),
      grid({"help", "xyz", "", "q"}),
      grid({"hello world", "abc", "ghi", "jkl"}),
      grid({"", "a", "", ""}),
      grid({"help me", "xyz", "ghi", "q"}),
  };
  for (const bool utf8 : {true, false}) {
    const TerminalCapabilities terminal = xterm_like(utf8);
    Renderer renderer;
    GridUpdate kept = renderer.grid_update(nullptr, frames.front(), terminal);
    for (std::size_t k = 1; k < frames.size(); ++k) {
      const GridUpdate fresh = render_grid_update(&kept.shown, frames[k], terminal);
      kept = renderer.grid_update(&kept.shown, frames[k], terminal);
      EXPECT_EQ(kept.bytes, fresh.bytes) << "frame " << k;
      EXPECT_EQ(kept.shown, fresh.shown) << "frame " << k;
    }
  }
}

TEST(RendererTest, ShiftsRowsThatMovedUpWithAScrollingRegion) {
  const TerminalCapabilities terminal = xterm_like();
  // The first of four long rows goes; the others move up under a fixed
  // last row (the key legend), as when the first slot is erased.
  const Grid before = grid({"1 first polynomial", "2 second polynomial", "3 third polynomial",
                            "4 fourth polynomial", "legend"});
  const Grid after =
      grid({"1 second polynomial", "2 third polynomial", "3 fourth polynomial", "", "legend"});
  const std::string bytes = update(before, after, terminal);
  EXPECT_EQ(bytes.substr(0, 16), "\x1b[1;4r\x1b[1S\x1b[1;5r") << bytes;
  EXPECT_LT(bytes.size(), 30U) << bytes;
}

// Line cells cost a change of set each outside UTF-8: a row of them moved
// up and put back by a repeat beats writing each one where it goes, so the
// fast path of one row must still try the shift (found by the fuzzer).
TEST(RendererTest, AnUpdateOfOneRowStillShiftsWhereAShiftWins) {
  const TerminalCapabilities terminal = xterm_like(false);
  constexpr int columns = 80;
  Grid before = grid({"", "", "", "", "", ""}, columns);
  Grid after = before;
  for (int column = 11; column <= 70; ++column) {
    const auto line = static_cast<unsigned char>(196);
    before.cells[static_cast<std::size_t>(4 * columns + column - 1)] = line;
    after.cells[static_cast<std::size_t>(4 * columns + column - 1)] = line;
    after.cells[static_cast<std::size_t>(column - 1)] =
        column % 2 == 1 ? line : static_cast<unsigned char>('a');
  }
  const GridUpdate fast = Renderer(Planning::fast_path).grid_update(&before, after, terminal);
  const GridUpdate whole = Renderer(Planning::whole).grid_update(&before, after, terminal);
  EXPECT_EQ(fast.bytes, whole.bytes);
  EXPECT_EQ(fast.shown, whole.shown);
  EXPECT_NE(whole.bytes.find("\x1b[4M"), std::string::npos) << whole.bytes;
}

TEST(RendererTest, LeavesBlankRowsBelowMovedLinesWhereTheyGoUpWithThem) {
  // Deleting lines moves every row below up; where those are blank, putting
  // them back with an insert is bytes for nothing.
  const TerminalCapabilities lines_only(
      {{"cup", "\x1b[%i%p1%d;%p2%dH"}, {"dl", "\x1b[%p1%dM"}, {"il", "\x1b[%p1%dL"}}, true, true,
      true);
  const Grid before = grid({"", "", "", "", "kkkkkkkkkkkkkk", ""});
  const Grid after = grid({"", "", "kkkkkkkkkkkkkk", "", "", ""});
  EXPECT_EQ(update(before, after, lines_only), "\x1b[3;1H\x1b[2M\x1b[1;1H");
}

TEST(RendererTest, CountsTheCursorAddressThatFollowsDeletedLinesWhenChoosingAShift) {
  // Deleting lines leaves the cursor's column unknown, and the update then
  // places the (hidden) cursor: the shift costs that too.
  const TerminalCapabilities shifting({{"cup", "\x1b[%i%p1%d;%p2%dH"},
                                       {"cr", "\r"},
                                       {"cuu", "\x1b[%p1%dA"},
                                       {"el", "\x1b[K"},
                                       {"rep", "%p1%c\x1b[%p2%{1}%-%db"},
                                       {"csr", "\x1b[%i%p1%d;%p2%dr"},
                                       {"indn", "\x1b[%p1%dS"},
                                       {"dl", "\x1b[%p1%dM"},
                                       {"il", "\x1b[%p1%dL"}},
                                      true, true, true);
  Grid before = grid({"", "", "", "", "kkkkkkkkkk", ""});
  Grid after = grid({"", "", "kkkkkkkkkk", "", "", ""});
  before.cursor_row = after.cursor_row = 6;
  before.cursor_column = after.cursor_column = 20;
  // Deleting two lines at row 3 (10 bytes) and placing the cursor (7) loses
  // to the region's 16.
  EXPECT_EQ(update(before, after, shifting), "\x1b[3;5r\x1b[2S\x1b[1;6r");
}

TEST(RendererTest, EndsWithTheCursorShownOrHiddenByTheShortestString) {
  const TerminalCapabilities terminal = xterm_like();
  Grid hidden = grid({"ab", "cd"}, 3);
  Grid shown = hidden;
  shown.cursor_visible = true;
  shown.cursor_row = 2;
  shown.cursor_column = 2;
  // cnorm's blinking part is left out: ESC [ ? 25 h alone undoes civis;
  // the cursor gets to its cell by writing through the "c" before it.
  EXPECT_EQ(update(hidden, shown, terminal), "\nc\x1b[?25h");
  EXPECT_EQ(update(shown, hidden, terminal), "\x1b[?25l");
  // A hidden cursor is not moved, and the update says where it stays.
  Grid moved_text = hidden;
  moved_text.cells.at(4) = 'x';
  const GridUpdate update = render_grid_update(&hidden, moved_text, terminal);
  EXPECT_EQ(update.bytes, "\ncx");
  EXPECT_EQ(update.shown.cursor_row, 2);
  EXPECT_EQ(update.shown.cursor_column, 3);
}

TEST(RendererTest, AnUpdateThatLeftTheCursorWaitingToWrapIsWrittenOnFrom) {
  // xenl: writing the last column leaves the hidden cursor waiting, and the
  // next update knows it: the next glyph goes to the next row's first cell.
  const TerminalCapabilities terminal = xterm_like();
  const GridUpdate written = render_grid_update(nullptr, grid({"", ""}, 4), terminal, {2, 4});
  const GridUpdate full = render_grid_update(&written.shown, grid({"abcd", ""}, 4), terminal);
  EXPECT_EQ(full.bytes, "abcd");
  EXPECT_TRUE(full.shown.cursor_waits);
  EXPECT_EQ(render_grid_update(&full.shown, grid({"abcd", "e"}, 4), terminal).bytes, "e");
  // A grid that says nothing of it: the cursor may not wait (it got there by
  // a move, or a repeat left it), so only a sure way is taken.
  Grid unsure = full.shown;
  unsure.cursor_waits = false;
  EXPECT_EQ(render_grid_update(&unsure, grid({"abcd", "e"}, 4), terminal).bytes, "\r\ne");
}

TEST(RendererTest, AnUnknownTerminalIsClearedAndItsCursorSet) {
  const TerminalCapabilities terminal = xterm_like();
  Grid next = grid({"", " hi"});
  next.cursor_visible = true;
  next.cursor_row = 2;
  next.cursor_column = 4;
  EXPECT_EQ(render_grid_update(nullptr, next, terminal).bytes, "\x1b[H\x1b[2J\n hi\x1b[?25h");
}

TEST(RendererTest, DrawsTheLineCellInEachLocale) {
  Grid before = grid({""}, 13);
  Grid after = before;
  after.cells = {'1', 196, 196, 196, 196, 196, 196, 196, 196, 196, 196, '2', ' '};
  // rep names its character with %c: the UTF-8 line is written out, never
  // repeated, while the line-drawing set's one byte is.
  const std::string line = "\xe2\x94\x80";
  std::string utf8_lines;
  for (int i = 0; i < 10; ++i) {
    utf8_lines += line;
  }
  EXPECT_EQ(update(before, after, xterm_like(true)), "1" + utf8_lines + "2");
  EXPECT_EQ(update(before, after, xterm_like(false)),
            "1\x1b(0q\x1b[9b\x1b(B"
            "2");
}

TEST(RendererTest, NeverWritesTheLastCellWhereTheCursorWouldScroll) {
  // am without xenl: writing the last cell of the last row scrolls at
  // once, so the cell goes in through an inserted character.
  const TerminalCapabilities ansi(
      {{"cup", "\x1b[%i%p1%d;%p2%dH"}, {"cub1", "\x1b[D"}, {"ich", "\x1b[%p1%d@"}}, true, false,
      true);
  const Case cases[] = {
      {"a whole last row", grid({"", ""}, 4), grid({"", "abcd"}, 4), "\x1b[2;1Habd\x1b[D\x1b[1@c"},
      // The trick starts a column early: the cursor gets there even where
      // the last cell is the only one to change, far from the cursor.
      {"the last cell alone", grid({"", "abcdefghijkl"}, 12), grid({"", "abcdefghijkm"}, 12),
       "\x1b[2;11Hm\x1b[D\x1b[1@k"},
      {"the last cell far from the cell before", grid({"", "abcdefghijkl"}, 12),
       grid({"", "aBcdefghijkm"}, 12), "\x1b[2;2HB\x1b[2;11Hm\x1b[D\x1b[1@k"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(update(c.before, c.after, ansi), c.bytes) << c.what;
  }
}

TEST(RendererTest, AnUnreachableLastCellKeepsWhatItShowsAndTheRestIsPlannedForThat) {
  // am without xenl and no character to insert: the last cell cannot be
  // written. It keeps its blank, so erasing to the end of the line blanks
  // the rest of the row; planned from the next grid's last cell, that
  // erase looked as if it left a cell to write in the last column.
  const TerminalCapabilities no_insert({{"cup", "\x1b[%i%p1%d;%p2%dH"}, {"el", "\x1b[K"}}, true,
                                       false, true);
  const Grid before = grid({"", "abcdefghijk"}, 12);
  const GridUpdate drawn = render_grid_update(&before, grid({"", "           m"}, 12), no_insert);
  EXPECT_EQ(drawn.bytes, "\x1b[2;1H\x1b[K");
  EXPECT_EQ(drawn.shown.cells, grid({"", ""}, 12).cells);
}

/// The grid with its cursor shown at a cell.
Grid shown_at(Grid g, int row, int column) {
  g = with_cursor(std::move(g), row, column);
  g.cursor_visible = true;
  return g;
}

TEST(RendererTest, KeysTypedAtTheCursorAreTheirGlyphsAndEverythingElseIsPlanned) {
  // Only cells that change from the cursor on, to glyphs, with nothing
  // else changed, are written as they are; the rest is the whole planner's
  // (a repeat as cheap, a second row, a blank, the last column, the
  // cursor elsewhere), which the renderer must match byte for byte.
  const TerminalCapabilities terminal = xterm_like();
  const Case cases[] = {
      {"a key", shown_at(grid({"", "ab"}), 2, 3), shown_at(grid({"", "abc"}), 2, 4), "c"},
      {"a paste", shown_at(grid({"", "ab"}), 2, 3), shown_at(grid({"", "abcde"}), 2, 6), "cde"},
      {"a hidden cursor", with_cursor(grid({"", "ab"}), 2, 3), with_cursor(grid({"", "abc"}), 2, 4),
       "c"},
      {"a second row", shown_at(grid({"", "ab"}), 2, 3), shown_at(grid({"z", "abc"}), 2, 4),
       "\x1b[Hz\nbc"},
      {"a blank", shown_at(grid({"", "abc"}), 2, 3), shown_at(grid({"", "ab"}), 2, 3), " \b"},
      {"the cursor elsewhere", shown_at(grid({"", "ab"}), 2, 1), shown_at(grid({"", "abc"}), 2, 4),
       "abc"},
      {"the last column", shown_at(grid({"", "ab"}, 3), 2, 3), shown_at(grid({"", "abc"}, 3), 2, 3),
       "c\rab"},
      {"the cursor wanted elsewhere", shown_at(grid({"", "ab"}), 2, 3),
       shown_at(grid({"", "abc"}), 1, 1), "c\x1b[H"},
  };
  // Without lines to insert or delete no shift bounds what is typed.
  std::map<std::string, std::string> strings = testing::xterm_strings();
  for (const char* shift : {"il", "il1", "dl", "dl1", "csr", "ich"}) {
    strings.erase(shift);
  }
  const TerminalCapabilities unshifted(strings, true, true, true);
  const Case unshifted_cases[] = {
      {"a run a repeat writes as cheaply", shown_at(grid({"", "x"}), 2, 2),
       shown_at(grid({"", "xaaaaa"}), 2, 7), "a\x1b[4b"},
      {"a run written dearer repeated", shown_at(grid({"", "x"}), 2, 2),
       shown_at(grid({"", "xaaaa"}), 2, 6), "aaaa"},
  };
  for (const auto& [entry, listed] :
       {std::pair{&terminal, std::span<const Case>(cases)},
        std::pair{&unshifted, std::span<const Case>(unshifted_cases)}}) {
    for (const Case& c : listed) {
      const GridUpdate quick = Renderer().grid_update(&c.before, c.after, *entry);
      const GridUpdate whole = Renderer(Planning::whole).grid_update(&c.before, c.after, *entry);
      EXPECT_EQ(quick.bytes, whole.bytes) << c.what;
      EXPECT_EQ(quick.shown, whole.shown) << c.what;
      EXPECT_EQ(quick.bytes, c.bytes) << c.what;
    }
  }
}

TEST(RendererTest, TheFewestBytesOfAnUpdateCountEachRunOfAGlyphOnceWithItsRepeat) {
  // xterm repeats with "ESC [ n b" (4 bytes for a run of up to 10): a run
  // is its glyph and the cheaper of its other changed cells and a repeat;
  // blanks and cells already right cost nothing; the line glyph is 3 bytes
  // in UTF-8 and never repeated.
  const std::string line(6, static_cast<char>(196));
  struct Run {
    std::string_view before, after;
    std::size_t bytes;
  };
  const std::vector<Run> cases = {
      {"", "abc", 3},    {"", "aaa", 3},    {"", "aaaaaaaa", 5},
      {"abc", "abc", 0}, {"abcdef", "", 0}, {"aXaaaaaaa", "aaaaaaaaa", 1},
      {"a a", "aaa", 1}, {"", line, 18},    {"ab ab", "abzab", 1},
  };
  const TerminalCapabilities terminal = xterm_like();
  for (const Run& c : cases) {
    EXPECT_EQ(render::fewest_update_bytes(grid({c.before}), grid({c.after}), terminal), c.bytes)
        << c.before << " -> " << c.after;
  }
}

TEST(TerminalCapabilitiesTest, ReadsANamedEntryAndDropsItsPadding) {
  const std::optional<TerminalCapabilities> vt100 = TerminalCapabilities::read("vt100", false);
  ASSERT_TRUE(vt100.has_value());
  EXPECT_EQ(vt100->cursor_address(3, 4), "\x1b[3;4H");
  EXPECT_EQ(vt100->erase_below(), "\x1b[J");
  EXPECT_EQ(vt100->hide_cursor(), "");
  EXPECT_EQ(vt100->down(2), "\n\n");
  EXPECT_FALSE(TerminalCapabilities::read("no-such-terminal-type", true).has_value());
}

}  // namespace
}  // namespace tarvesto
