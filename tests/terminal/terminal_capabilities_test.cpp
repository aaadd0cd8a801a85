// The terminal's strings as the renderer prices them: the cost table of
// cursor addresses must hold exactly what each address costs, however the
// entry spells cup.
#include "terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace tarvesto {
namespace {

constexpr int rows = 25;
constexpr int columns = 80;

// Compares the kept cost of each address on the screen with the cost of the string that the
// terminal gives for it. The first three mismatches are reported one by one and the rest only
// counted, so that a wrong table does not print up to 25 * 80 = 2000 failures.
void expect_address_costs_as_expanded(const TerminalCapabilities& terminal,
                                      const std::string& name) {
  const SequenceCosts& costs = terminal.costs(rows, columns);
  // The table is flat with columns + 2 = 82 places a row, and rows and columns count from 1: row
  // 2, column 3 is at 2 * 82 + 3 = 167.
  const auto count = static_cast<std::size_t>(columns) + 2;
  int wrong = 0;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const std::size_t kept = costs.address.at(static_cast<std::size_t>(row) * count +
                                                static_cast<std::size_t>(column));
      if (kept != cost_of(terminal.cursor_address(row, column)) && ++wrong <= 3) {
        ADD_FAILURE() << name << ": row " << row << ", column " << column << " kept at " << kept
                      << ", costs " << cost_of(terminal.cursor_address(row, column));
      }
    }
  }
  EXPECT_EQ(wrong, 0) << name;
}

TEST(TerminalCapabilitiesTest, AddressCostsAreWhatEachAddressCostsInEveryEntry) {
  for (const char* type :
       {"xterm", "xterm-256color", "screen", "screen-256color", "tmux-256color", "linux", "vt100",
        "vt220", "rxvt", "rxvt-unicode", "putty", "st-256color", "konsole", "ansi", "adm3a", "vt52",
        "hpterm", "wy50", "ibm3151"}) {
    const std::optional<TerminalCapabilities> terminal = TerminalCapabilities::read(type, false);
    // Has to be an ASSERT: the optional is dereferenced on the next line.
    ASSERT_TRUE(terminal.has_value()) << type;
    expect_address_costs_as_expanded(*terminal, type);
  }
}

TEST(TerminalCapabilitiesTest, AddressCostsHoldForEverySpellingOfTheAddress) {
  struct Spelling {
    const char* what;
    std::string cup;
    std::string home;
  };
  // Several of these have a length that is not a fixed part for the row plus one for the column.
  // In the printed sum, parameters 2 and 7 give the one digit 9, while 2 and 8 give the two digits
  // of 10.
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
    if (!spelling.home.empty()) {
      // An empty home is left out of the map altogether, not stored as an empty string.
      strings["home"] = spelling.home;
    }
    expect_address_costs_as_expanded(TerminalCapabilities(strings, true, true, true),
                                     spelling.what);
  }
}

}  // namespace
}  // namespace tarvesto
