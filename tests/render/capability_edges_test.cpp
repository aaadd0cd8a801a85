// Entries at the edges of what terminfo lets an entry say, built from
// strings, each rendering seeded frames applied in libvterm: every frame
// shows exactly. A repeat whose character is not the first thing it
// prints, an alternate set listed in acsc that cannot be entered, one
// entered by shifting out, margins that do not wait to wrap or do not wrap
// at all (the last cell of the last row among the cells written), and
// shifts with only some of the strings that make them.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "grid_sequences.h"
#include "xterm_strings.h"

namespace tarvesto::verification {
namespace {

constexpr int rows = 25;
constexpr int columns = 80;

/// An entry: xterm's, with some strings changed (an empty one removed).
struct Edge {
  const char* name;
  std::map<std::string, std::string> changed;
  bool auto_margins;
  bool wrap_pending;
  /// What the terminal was set to before the program wrote.
  std::string power_on;
  /// Whether any string writes the last cell without scrolling.
  bool last_cell_reached = true;
};

const std::vector<Edge>& edges() {
  static const std::vector<Edge> all = {
      {"XtermAsItIs", {}, true, true, ""},
      // The glyph after the count: nothing of it follows a glyph written.
      {"RepPrintingItsCharacterLast", {{"rep", "\x1b[%p2%{1}%-%db%p1%c"}}, true, true, ""},
      // The count pushed before the character: it still comes out first.
      {"RepPushingItsCountFirst", {{"rep", "%p2%{1}%-%p1%c\x1b[%db"}}, true, true, ""},
      {"AcscWithoutSmacsAndRmacs", {{"smacs", ""}, {"rmacs", ""}}, true, true, ""},
      {"AcscWithoutRmacs", {{"rmacs", ""}}, true, true, ""},
      {"AlternateSetByShiftingOut", {{"smacs", "\x0e"}, {"rmacs", "\x0f"}}, true, true, "\x1b)0"},
      // ansi's margins: the cursor leaves the last column at once.
      {"MarginsThatDoNotWait", {}, true, false, ""},
      // Nothing reaches the last cell: it stays blank, and the rest shows.
      {"MarginsThatDoNotWaitWithoutIch", {{"ich", ""}}, true, false, "", false},
      {"NoAutomaticMargins", {}, false, false, "\x1b[?7l"},
      {"LinesWithoutARegion", {{"csr", ""}}, true, true, ""},
      {"ARegionWithoutLines", {{"il", ""}, {"dl", ""}, {"il1", ""}, {"dl1", ""}}, true, true, ""},
      {"SingleStepsOnly", {{"indn", ""}, {"rin", ""}, {"il", ""}, {"dl", ""}}, true, true, ""},
  };
  return all;
}

fuzz::RenderTarget target_of(const Edge& edge, bool utf8) {
  std::map<std::string, std::string> strings = testing::xterm_strings();
  for (const auto& [name, value] : edge.changed) {
    if (value.empty()) {
      strings.erase(name);
    } else {
      strings[name] = value;
    }
  }
  TerminalCapabilities terminal(strings, edge.auto_margins, edge.wrap_pending, utf8);
  return {edge.name, std::move(terminal), edge.power_on, true};
}

using EdgeCase = std::tuple<Edge, bool>;

void PrintTo(const Edge& edge, std::ostream* out) { *out << edge.name; }

class CapabilityEdgesTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(CapabilityEdgesTest, EveryFrameShowsExactly) {
  const auto& [edge, utf8] = GetParam();
  const fuzz::RenderTarget target = target_of(edge, utf8);
  for (const std::uint32_t seed : {11U, 12U, 13U}) {
    EXPECT_EQ(first_wrong_grid(seeded_grids(seed, rows, columns, 40), target, {rows, columns},
                               edge.last_cell_reached),
              "")
        << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, CapabilityEdgesTest,
                         ::testing::Combine(::testing::ValuesIn(edges()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<EdgeCase>& param_info) {
                           return std::string(std::get<0>(param_info.param).name) +
                                  (std::get<1>(param_info.param) ? "_utf8" : "_narrow");
                         });

}  // namespace
}  // namespace tarvesto::verification
