// The terminal's strings as the renderer prices them: the cost tables must
// hold exactly what each string costs, however the entry spells it.
#include "terminfo/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/terminfo_packages.h"

namespace tarvesto {
namespace {

constexpr int rows = 25;
constexpr int columns = 80;

// Walks the whole screen and holds each kept address cost against the cost of the address string
// itself. It uses EXPECT-style failures, so the caller goes on to its next entry or spelling, and
// the name passed in tells which one was wrong.
void expect_address_costs_as_expanded(const TerminalCapabilities& terminal,
                                      const std::string& name) {
  const SequenceCosts& costs = terminal.costs(rows, columns);
  // One row of the flat table takes columns + 2 = 82 places. Coordinates are used as they are,
  // from 1, so the first address checked is at 1 * 82 + 1 = 83 and the last at 25 * 82 + 80 =
  // 2130.
  const auto count = static_cast<std::size_t>(columns) + 2;
  int wrong = 0;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const std::size_t kept = costs.address.at(static_cast<std::size_t>(row) * count +
                                                static_cast<std::size_t>(column));
      // The order of the two conditions matters: wrong goes up only on a mismatch, and it keeps
      // counting past three, so the total checked after the loops is complete.
      if (kept != cost_of(terminal.cursor_address(row, column)) && ++wrong <= 3) {
        ADD_FAILURE() << name << ": row " << row << ", column " << column << " kept at " << kept
                      << ", costs " << cost_of(terminal.cursor_address(row, column));
      }
    }
  }
  EXPECT_EQ(wrong, 0) << name;
}

/// One table of costs by count against the strings themselves.
void expect_costs(const std::vector<std::size_t>& kept, int last,
                  const std::function<std::string_view(int)>& string, const std::string& what) {
  // Index n holds the cost for a count of n, so place 0 is not looked at. The ASSERT leaves only
  // this helper at the first mismatch, and the caller still compares its other tables.
  for (int n = 1; n <= last; ++n) {
    ASSERT_EQ(kept.at(static_cast<std::size_t>(n)), cost_of(string(n))) << what << " of " << n;
  }
}

// Holds every table indexed by a single number against the strings it prices. Moves and counts
// along a row run up to columns, the vertical ones up to rows. The strings come from the same
// object as the costs, so this shows that the two agree, not that either suits a real terminal.
void expect_counted_costs_as_expanded(const TerminalCapabilities& terminal,
                                      const std::string& name) {
  const SequenceCosts& costs = terminal.costs(rows, columns);
  const TerminalCapabilities& t = terminal;
  expect_costs(
      costs.column, columns, [&](int n) { return t.column_address(n); }, name + " hpa");
  expect_costs(
      costs.right, columns, [&](int n) { return t.right(n); }, name + " right");
  expect_costs(
      costs.left, columns, [&](int n) { return t.left(n); }, name + " left");
  expect_costs(
      costs.erase, columns, [&](int n) { return t.erase_characters(n); }, name + " ech");
  expect_costs(
      costs.down, rows, [&](int n) { return t.down(n); }, name + " down");
  expect_costs(
      costs.up, rows, [&](int n) { return t.up(n); }, name + " up");
  expect_costs(
      costs.row, rows, [&](int n) { return t.row_address(n); }, name + " vpa");
  // The repeat table is priced by repeat_tail, so that is what has to be compared here.
  expect_costs(
      costs.repeat, columns, [&](int n) { return t.repeat_tail(n); }, name + " rep");
}

TEST(TerminalCapabilitiesTest, AddressCostsAreWhatEachAddressCostsInEveryEntry) {
  for (const char* type :
       {"xterm", "xterm-256color", "screen", "screen-256color", "tmux-256color", "linux", "vt100",
        "vt220", "rxvt", "rxvt-unicode", "putty", "st-256color", "konsole", "ansi", "adm3a", "vt52",
        "hpterm", "wy50", "ibm3151"}) {
    const std::optional<TerminalCapabilities> terminal = TerminalCapabilities::read(type, false);
    // Stops the whole test at the first entry that cannot be read, since the optional is
    // dereferenced below.
    ASSERT_TRUE(terminal.has_value()) << testing::missing_terminfo_entry(type);
    expect_address_costs_as_expanded(*terminal, type);
    expect_counted_costs_as_expanded(*terminal, type);
  }
}

TEST(TerminalCapabilitiesTest, CountedCostsHoldForEverySpellingOfTheCount) {
  struct Spelling {
    const char* what;
    std::map<std::string, std::string> strings;
  };
  // The last group has lengths that jump at odd places. Its cuf adds 10, so a count of 89 prints
  // 99 and 90 prints 100. Its cub prints a count above 9 twice, so 10 comes out as 1010. Its vpa
  // squares a parameter counted from 0, so row 4 prints 9 and row 5 prints 16.
  const Spelling spellings[] = {
      {"decimal counts and single steps",
       {{"cuf", "\x1b[%p1%dC"},
        {"cuf1", "\x1b[C"},
        {"cub1", "\b"},
        {"cud1", "\n"},
        {"hpa", "\x1b[%i%p1%dG"},
        {"vpa", "\x1b[%i%p1%dd"},
        {"ech", "\x1b[%p1%dX"},
        {"rep", "%p1%c\x1b[%p2%{1}%-%db"}}},
      {"fixed widths, padding, characters",
       {{"cuf", "\x1b[%p1%03dC$<2>"},
        {"cub", "\x1b%p1%c"},
        {"hpa", "\x1b&a%p1%2dC"},
        {"rep", "%p1%c\x1b[%p2%{9}%+%03db$<1>"}}},
      {"the glyph after the count", {{"rep", "\x1b[%p2%db%p1%c"}}},
      {"the count as a character", {{"rep", "%p1%c\x1b%p2%' '%+%c"}}},
      {"arithmetic and conditions",
       {{"cuf", "\x1b[%p1%{10}%+%dC"},
        {"cub", "\x1b[%?%p1%{9}%>%t%p1%d%p1%d%e%p1%d%;D"},
        {"hpa", "\x1b[%p1%{1}%-%dG"},
        {"vpa", "\x1b[%p1%p1%*%dd"},
        {"rep", "%p1%c%?%p2%{9}%>%t\x1b[%p2%{1}%-%db%e%p1%c%;"}}},
  };
  for (const Spelling& spelling : spellings) {
    std::map<std::string, std::string> strings = spelling.strings;
    // The same plain cup goes into every case, so only the counted strings differ between them.
    strings["cup"] = "\x1b[%i%p1%d;%p2%dH";
    expect_counted_costs_as_expanded(TerminalCapabilities(strings, true, true, true),
                                     spelling.what);
  }
}

TEST(TerminalCapabilitiesTest, ExpansionsHandedOutStayValidWhileMoreAreMade) {
  // The renderer's paths hold views into the kept expansions, which are
  // made as they are first asked for: making more must not move them.
  const TerminalCapabilities terminal({{"cup", "\x1b[%i%p1%d;%p2%dH"},
                                       {"cuf", "\x1b[%p1%dC"},
                                       {"hpa", "\x1b[%i%p1%dG"},
                                       {"vpa", "\x1b[%i%p1%dd"},
                                       {"ech", "\x1b[%p1%dX"}},
                                      true, true, true);
  // These views are taken before the loop and compared after it, when many more expansions have
  // been made.
  const std::string_view right = terminal.right(2);
  const std::string_view erase = terminal.erase_characters(3);
  const std::string_view column = terminal.column_address(4);
  const std::string_view row = terminal.row_address(5);
  const std::string_view address = terminal.cursor_address(6, 7);
  // The column stays within 1 to 128: a count of 127 gives 128, 128 gives 1 again, and 255 gives
  // 128, the address checked at the end.
  for (int count = 1; count <= 255; ++count) {
    (void)terminal.right(count);
    (void)terminal.erase_characters(count);
    (void)terminal.column_address(count);
    (void)terminal.row_address(count);
    (void)terminal.cursor_address(count, 1 + count % 128);
  }
  EXPECT_EQ(right, "\x1b[2C");
  EXPECT_EQ(erase, "\x1b[3X");
  EXPECT_EQ(column, "\x1b[4G");
  EXPECT_EQ(row, "\x1b[5d");
  EXPECT_EQ(address, "\x1b[6;7H");
  EXPECT_EQ(terminal.right(255), "\x1b[255C");
  EXPECT_EQ(terminal.cursor_address(255, 128), "\x1b[255;128H");
}

TEST(TerminalCapabilitiesTest, AddressCostsHoldForEverySpellingOfTheAddress) {
  struct Spelling {
    const char* what;
    std::string cup;
    std::string home;
  };
  // The last spelling depends on the row in more than its digits. Parameters count from 0, so row
  // 5, column 11 passes 4 and 10 and prints 10 once, while row 6 passes 5 and prints 10;10. A cost
  // summed from one part for the row and one for the column would be wrong there.
  const Spelling spellings[] = {
      {"decimal, one-based", "\x1b[%i%p1%d;%p2%dH", "\x1b[H"},
      {"fixed widths and padding", "\x1b[%i%p1%02d;%p2%3dH$<5>", ""},
      {"column first, printed twice", "\x1b&a%p2%dc%p1%dY%p2%d", ""},
      {"characters by offset", "\x1b=%p1%' '%+%c%p2%' '%+%c", ""},
      {"the sum printed", "\x1b[%p1%p2%+%dH", ""},
      {"the column printed twice past row five", "\x1b[%?%p1%{5}%<%t%p2%d%e%p2%d;%p2%d%;H", ""},
  };
  for (const Spelling& spelling : spellings) {
    std::map<std::string, std::string> strings = {{"cup", spelling.cup}};
    // Without this check the map would hold a home that is present but empty.
    if (!spelling.home.empty()) {
      strings["home"] = spelling.home;
    }
    expect_address_costs_as_expanded(TerminalCapabilities(strings, true, true, true),
                                     spelling.what);
  }
}

TEST(TerminalCapabilitiesTest, TheMarginsAreAsEachEntrySays) {
  // Whether the cursor waits to wrap decides whether the last cell of the
  // last row may be written: an entry read wrong there scrolls the screen,
  // which no emulator that always waits would show.
  struct Margins {
    const char* type;
    bool wrap;
    bool wait;
  };
  // These cover a cursor that wraps but waits first, one that wraps without waiting, and one that
  // does not wrap at all.
  const Margins entries[] = {{"xterm", true, true},
                             {"linux", true, true},
                             {"ansi", true, false},
                             {"adm3a", true, false},
                             {"vt52", false, false}};
  for (const Margins& entry : entries) {
    const std::optional<TerminalCapabilities> terminal =
        TerminalCapabilities::read(entry.type, true);
    ASSERT_TRUE(terminal.has_value()) << testing::missing_terminfo_entry(entry.type);
    EXPECT_EQ(terminal->auto_margins(), entry.wrap) << entry.type;
    EXPECT_EQ(terminal->wrap_pending(), entry.wait) << entry.type;
  }
}

}  // namespace
}  // namespace tarvesto

namespace tarvesto {
namespace {

/// An entry of the strings given, in or out of UTF-8.
TerminalCapabilities entry_of(const std::map<std::string, std::string>& strings, bool utf8) {
  // Only the fourth argument varies here; the tests above leave it out.
  return {strings, true, true, utf8};
}

// acsc is read in pairs, the VT100 line-drawing character and then what this terminal sends for
// it. Here each of the eleven maps to itself, with q the horizontal line, x the vertical one and n
// the crossing.
const std::map<std::string, std::string> with_line_set = {{"cup", "\x1b[%i%p1%d;%p2%dH"},
                                                          {"smacs", "\x1b(0"},
                                                          {"rmacs", "\x1b(B"},
                                                          {"acsc", "jjkkllmmnnqqttuuvvwwxx"}};

// Glyph numbers are those of code page 437: 179 is the vertical line, 196 the horizontal, 197 the
// crossing and 220 the lower half block. UTF-8 wins even when the entry has a line set; without it
// the alternate set is used, and failing that plain ASCII.
TEST(TerminalCapabilitiesTest, LineCellsGoThroughTheAlternateSetOrStandIns) {
  const struct {
    std::string vertical;
    std::map<std::string, std::string> strings;
    bool utf8;
    bool alternate;
    CellRepertoire repertoire;
  } cases[] = {
      {"\u2502", with_line_set, true, false, {true, true}},
      {"x", with_line_set, false, true, {false, true}},
      // A set without the crossing cannot draw the axes whole.
      {"x",
       {{"cup", "\x1b[%i%p1%d;%p2%dH"}, {"smacs", "\x1b(0"}, {"rmacs", "\x1b(B"}, {"acsc", "qqxx"}},
       false,
       true,
       {false, false}},
      {"|", {{"cup", "\x1b[%i%p1%d;%p2%dH"}}, false, false, {false, false}},
  };
  for (const auto& c : cases) {
    const TerminalCapabilities terminal = entry_of(c.strings, c.utf8);
    EXPECT_EQ(terminal.repertoire(), c.repertoire) << c.strings.size() << c.utf8;
    // The set that lacks the crossing still draws this line as x through the alternate set; only
    // its repertoire differs from that of the full set.
    EXPECT_EQ(terminal.glyph(179), c.vertical) << c.strings.size() << c.utf8;
    EXPECT_EQ(terminal.alternate(179), c.alternate) << c.strings.size() << c.utf8;
    // No acsc above has a pair for the half block, so outside UTF-8 it comes out as a question
    // mark, with or without a line set.
    EXPECT_EQ(terminal.glyph(220), c.utf8 ? "\u2584" : "?");
  }
  const TerminalCapabilities plain = entry_of({{"cup", "\x1b[%i%p1%d;%p2%dH"}}, false);
  EXPECT_EQ(plain.glyph(196), "-");
  EXPECT_EQ(plain.glyph(197), "+");
}

}  // namespace
}  // namespace tarvesto
