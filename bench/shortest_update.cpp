#include "shortest_update.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "console/code_page.h"

namespace tarvesto::bench {

namespace {

constexpr std::size_t infinite = std::numeric_limits<std::size_t>::max() / 4;
constexpr int last = Screen::columns;
/// Where the cursor stands after writing column 80: the next glyph goes to
/// the next row, and only absolute moves and a carriage return are sure.
constexpr int pending = Screen::columns + 1;
constexpr int positions = Screen::columns + 2;

unsigned char shown(unsigned char byte) { return byte == 0 ? ' ' : byte; }

/// The new frame's rows in UTF-8, with the byte where each cell starts.
class RowGlyphs {
 public:
  RowGlyphs(const Screen& frame, int row) {
    for (int column = 1; column <= last; ++column) {
      start_.at(column) = text_.size();
      append_utf8(text_, cp437_to_unicode(shown(frame.cell(row, column))));
    }
    start_.at(pending) = text_.size();
  }
  /// The glyphs of the cells from..to-1.
  [[nodiscard]] std::string_view cells(int from, int to) const {
    return std::string_view(text_).substr(start_.at(from), start_.at(to) - start_.at(from));
  }

 private:
  std::string text_;
  std::array<std::size_t, positions> start_{};
};

/// Up to four sequences one after the other.
struct Path {
  std::array<std::string_view, 4> parts{};
  int count = 0;
  std::size_t cost = 0;

  Path& then(std::string_view part) {
    parts.at(static_cast<std::size_t>(count++)) = part;
    cost += cost_of(part);
    return *this;
  }
  Path& then(const Path& more) {
    for (int i = 0; i < more.count; ++i) {
      parts.at(static_cast<std::size_t>(count++)) = more.parts.at(static_cast<std::size_t>(i));
    }
    cost += more.cost;
    return *this;
  }
  void append_to(std::string& out) const {
    for (int i = 0; i < count; ++i) {
      out += parts.at(static_cast<std::size_t>(i));
    }
  }
};

const Path& cheaper(const Path& a, const Path& b) { return b.cost < a.cost ? b : a; }

enum class Action : std::uint8_t { write, repeat, erase_characters, erase_line_end, erase_below };

/// One step of an update: a move to a cell, then an action there.
struct Step {
  Action action = Action::write;
  std::uint8_t column = 0;
  std::uint8_t count = 0;
};

/// A state within a row: cells before `next` are right, the cursor is in
/// `column`, `erased` says the cells from `next` on are blank, `below` that
/// the rows below are.
struct Place {
  int next;
  int column;
  bool erased;
  bool below;
};

int index_of(const Place& place) {
  return ((place.next * positions + place.column) * 2 + (place.erased ? 1 : 0)) * 2 +
         (place.below ? 1 : 0);
}

Place place_of(int index) {
  const bool below = (index & 1) != 0;
  const bool erased = (index & 2) != 0;
  const int rest = index / 4;
  return {rest / positions, rest % positions, erased, below};
}

constexpr int places = positions * positions * 4;

struct Node {
  std::size_t cost = infinite;
  /// The node before, or -(n + 2) for the n-th state that entered the row.
  int from = -1;
  Step step;
};

/// Where the cursor stands between rows, and whether the rows below it
/// are blank already.
struct Cursor {
  int row;
  int column;
  bool below;
};

struct Reached {
  Cursor at;
  std::size_t cost;
  /// The row's last node, or -1 when the row needed nothing.
  int node;
  /// The state entering the row, when it needed nothing.
  int previous;
};

class Planner {
 public:
  Planner(const Screen& before, const Screen& after, const tarvesto::TerminalCapabilities& terminal)
      : before_(before), after_(after), terminal_(terminal) {
    for (int row = 1; row <= Screen::rows; ++row) {
      glyphs_.emplace_back(after, row);
    }
  }

  /// The cheapest update from the cursor of before (or from the given one).
  std::string plan(int row, int column);

 private:
  [[nodiscard]] const RowGlyphs& glyphs(int row) const { return glyphs_.at(row - 1); }
  [[nodiscard]] std::string_view glyph(int row, int column) const {
    return glyphs(row).cells(column, column + 1);
  }
  [[nodiscard]] Path rightward(int row, int from, int to) const;
  [[nodiscard]] Path along_row(int row, int from, int to) const;
  [[nodiscard]] Path along_column(int from, int to) const;
  [[nodiscard]] Path move(int from_row, int from_column, int row, int column) const;
  [[nodiscard]] Path move_for(const Step& step, int from_row, int from_column, int row) const;
  [[nodiscard]] int next_need(int row, int from, bool erased) const;
  [[nodiscard]] std::size_t step_cost(const Step& step, int row) const;
  void append_step(std::string& out, const Step& step, int row) const;
  [[nodiscard]] Place after_step(const Step& step, const Place& place) const;
  void relax_from(int row, int from_row, const Place& place, std::size_t cost, int from);
  std::vector<Reached> plan_row(int row, const std::vector<Reached>& entering);
  void settle_row(int row, std::vector<Reached>& leaving);
  [[nodiscard]] std::size_t finish_cost(const Cursor& at) const;
  [[nodiscard]] std::string rebuild(int best) const;
  void rebuild_row(std::vector<std::string>& pieces, int row, int node, int& state) const;

  const Screen& before_;
  const Screen& after_;
  const tarvesto::TerminalCapabilities& terminal_;
  std::vector<RowGlyphs> glyphs_;
  /// Per row, every place's cheapest node; the states between the rows.
  std::vector<std::vector<Node>> tables_;
  std::vector<std::vector<Reached>> frontiers_;
};

Path Planner::rightward(int row, int from, int to) const {
  return cheaper(Path().then(glyphs(row).cells(from, to)), Path().then(terminal_.right(to - from)));
}

Path Planner::along_row(int row, int from, int to) const {
  if (from == to) {
    return {};
  }
  Path best = Path().then(terminal_.column_address(to));
  Path by_return = Path().then(terminal_.carriage_return());
  if (to > 1) {
    by_return.then(rightward(row, 1, to));
  }
  best = cheaper(best, by_return);
  if (from <= last) {
    best = cheaper(best,
                   to > from ? rightward(row, from, to) : Path().then(terminal_.left(from - to)));
  }
  return best;
}

Path Planner::along_column(int from, int to) const {
  if (from == to) {
    return {};
  }
  const Path relative =
      Path().then(to > from ? terminal_.down(to - from) : terminal_.up(from - to));
  return cheaper(relative, Path().then(terminal_.row_address(to)));
}

Path Planner::move(int from_row, int from_column, int row, int column) const {
  if (from_row == row) {
    return cheaper(Path().then(terminal_.cursor_address(row, column)),
                   along_row(row, from_column, column));
  }
  Path best = Path().then(terminal_.cursor_address(row, column));
  if (from_column <= last) {
    best = cheaper(best, along_column(from_row, row).then(along_row(row, from_column, column)));
  }
  best = cheaper(best, along_row(from_row, from_column, column).then(along_column(from_row, row)));
  Path by_return = Path().then(terminal_.carriage_return()).then(along_column(from_row, row));
  return cheaper(best, by_return.then(along_row(row, 1, column)));
}

/// A glyph written with the cursor past column 80 lands in the next row's
/// first cell (automatic margins), so that costs no move at all.
Path Planner::move_for(const Step& step, int from_row, int from_column, int row) const {
  const bool writes = step.action == Action::write || step.action == Action::repeat;
  if (writes && from_column == pending && from_row == row - 1 && step.column == 1) {
    return {};
  }
  return move(from_row, from_column, row, step.column);
}

int Planner::next_need(int row, int from, bool erased) const {
  int column = from;
  for (; column <= last; ++column) {
    const unsigned char old = erased ? ' ' : shown(before_.cell(row, column));
    if (old != shown(after_.cell(row, column))) {
      break;
    }
  }
  return column;
}

std::size_t Planner::step_cost(const Step& step, int row) const {
  switch (step.action) {
    case Action::write:
      return glyph(row, step.column).size();
    case Action::repeat:
      return glyph(row, step.column).size() + cost_of(terminal_.repeat_tail(step.count));
    case Action::erase_characters:
      return cost_of(terminal_.erase_characters(step.count));
    case Action::erase_line_end:
      return cost_of(terminal_.erase_line_end());
    case Action::erase_below:
      return cost_of(terminal_.erase_below());
  }
  return infinite;
}

void Planner::append_step(std::string& out, const Step& step, int row) const {
  switch (step.action) {
    case Action::write:
      out += glyph(row, step.column);
      break;
    case Action::repeat:
      out += glyph(row, step.column);
      out += terminal_.repeat_tail(step.count);
      break;
    case Action::erase_characters:
      out += terminal_.erase_characters(step.count);
      break;
    case Action::erase_line_end:
      out += terminal_.erase_line_end();
      break;
    case Action::erase_below:
      out += terminal_.erase_below();
      break;
  }
}

Place Planner::after_step(const Step& step, const Place& place) const {
  const int column = step.column;
  switch (step.action) {
    case Action::write:
    case Action::repeat: {
      const int end = column + std::max<int>(step.count, 1);
      return {end, end, place.erased, place.below};
    }
    case Action::erase_characters:
      return {column + step.count, column, place.erased, place.below};
    case Action::erase_line_end:
      return {column, column, true, place.below};
    case Action::erase_below:
      return {column, column, true, true};
  }
  return place;
}

/// Every step from a place (the cursor on from_row) at the next cell that
/// needs a change.
void Planner::relax_from(int row, int from_row, const Place& place, std::size_t cost, int from) {
  const int column = next_need(row, place.next, place.erased);
  std::vector<Step> steps = {{Action::write, static_cast<std::uint8_t>(column), 1}};
  const unsigned char wanted = shown(after_.cell(row, column));
  // As the renderer, repeating only a one-byte glyph.
  const bool repeatable = glyph(row, column).size() == 1;
  for (int end = column + 1; repeatable && end <= last && shown(after_.cell(row, end)) == wanted;
       ++end) {
    steps.push_back({Action::repeat, static_cast<std::uint8_t>(column),
                     static_cast<std::uint8_t>(end - column + 1)});
  }
  if (!place.erased) {
    for (int end = column; end <= last && shown(after_.cell(row, end)) == ' '; ++end) {
      steps.push_back({Action::erase_characters, static_cast<std::uint8_t>(column),
                       static_cast<std::uint8_t>(end - column + 1)});
    }
    steps.push_back({Action::erase_line_end, static_cast<std::uint8_t>(column), 0});
  }
  if (!place.below) {
    steps.push_back({Action::erase_below, static_cast<std::uint8_t>(column), 0});
  }
  std::vector<Node>& table = tables_.at(row);
  for (const Step& step : steps) {
    const std::size_t total =
        cost + move_for(step, from_row, place.column, row).cost + step_cost(step, row);
    Node& target = table.at(static_cast<std::size_t>(index_of(after_step(step, place))));
    if (total < target.cost) {
      target = {total, from, step};
    }
  }
}

void add_reached(std::vector<Reached>& states, const Reached& reached) {
  for (Reached& known : states) {
    if (known.at.row == reached.at.row && known.at.column == reached.at.column &&
        known.at.below == reached.at.below) {
      if (reached.cost < known.cost) {
        known = reached;
      }
      return;
    }
  }
  states.push_back(reached);
}

std::vector<Reached> Planner::plan_row(int row, const std::vector<Reached>& entering) {
  std::vector<Reached> leaving;
  bool needed = false;
  for (std::size_t n = 0; n < entering.size(); ++n) {
    const Reached& state = entering[n];
    const Place start{1, state.at.column, state.at.below, state.at.below};
    if (next_need(row, 1, start.erased) > last) {
      add_reached(leaving, {state.at, state.cost, -1, static_cast<int>(n)});
      continue;
    }
    if (!needed) {
      tables_.at(row).assign(places, Node{});  // only rows that change get a table
      needed = true;
    }
    relax_from(row, state.at.row, start, state.cost, -(static_cast<int>(n) + 2));
  }
  if (needed) {
    settle_row(row, leaving);
  }
  return leaving;
}

/// Goes through the row's places in an order that every step moves
/// forward in (the next cell, then erased after not erased).
void Planner::settle_row(int row, std::vector<Reached>& leaving) {
  const std::vector<Node>& table = tables_.at(row);
  for (int next = 1; next <= pending; ++next) {
    for (const bool erased : {false, true}) {
      for (int column = 1; column <= pending; ++column) {
        for (const bool below : {false, true}) {
          const Place place{next, column, erased, below};
          const int index = index_of(place);
          const std::size_t cost = table.at(static_cast<std::size_t>(index)).cost;
          if (cost >= infinite) {
            continue;
          }
          if (next_need(row, next, erased) > last) {
            add_reached(leaving, {{row, column, below}, cost, index, -1});
          } else {
            relax_from(row, row, place, cost, index);
          }
        }
      }
    }
  }
}

std::size_t Planner::finish_cost(const Cursor& at) const {
  std::size_t cost = 0;
  if (after_.cursor_visible()) {
    cost += move(at.row, at.column, after_.cursor_row(), after_.cursor_column()).cost;
  }
  if (after_.cursor_visible() != before_.cursor_visible()) {
    cost += cost_of(after_.cursor_visible() ? terminal_.show_cursor() : terminal_.hide_cursor());
  }
  return cost;
}

std::string Planner::plan(int row, int column) {
  tables_.assign(Screen::rows + 1, {});
  frontiers_.assign(1, {{{row, column, false}, 0, -1, -1}});
  for (int r = 1; r <= Screen::rows; ++r) {
    frontiers_.push_back(plan_row(r, frontiers_.back()));
  }
  int best = 0;
  std::size_t best_cost = infinite;
  const std::vector<Reached>& ends = frontiers_.back();
  for (std::size_t n = 0; n < ends.size(); ++n) {
    const std::size_t cost = ends[n].cost + finish_cost(ends[n].at);
    if (cost < best_cost) {
      best_cost = cost;
      best = static_cast<int>(n);
    }
  }
  return rebuild(best);
}

void Planner::rebuild_row(std::vector<std::string>& pieces, int row, int node, int& state) const {
  const std::vector<Node>& table = tables_.at(row);
  while (node >= 0) {
    const Node& current = table.at(static_cast<std::size_t>(node));
    int from_row = row;
    int from_column = 0;
    if (current.from < 0) {
      state = -(current.from + 2);
      const Cursor& at = frontiers_.at(row - 1).at(static_cast<std::size_t>(state)).at;
      from_row = at.row;
      from_column = at.column;
    } else {
      from_column = place_of(current.from).column;
    }
    std::string piece;
    move_for(current.step, from_row, from_column, row).append_to(piece);
    append_step(piece, current.step, row);
    pieces.push_back(piece);
    node = current.from;
  }
}

std::string Planner::rebuild(int best) const {
  std::string finish;
  const Cursor& end = frontiers_.back().at(static_cast<std::size_t>(best)).at;
  if (after_.cursor_visible()) {
    move(end.row, end.column, after_.cursor_row(), after_.cursor_column()).append_to(finish);
  }
  if (after_.cursor_visible() != before_.cursor_visible()) {
    finish += after_.cursor_visible() ? terminal_.show_cursor() : terminal_.hide_cursor();
  }
  std::vector<std::string> pieces = {finish};
  int state = best;
  for (int row = Screen::rows; row >= 1; --row) {
    const Reached& reached = frontiers_.at(row).at(static_cast<std::size_t>(state));
    if (reached.node < 0) {
      state = reached.previous;
    } else {
      rebuild_row(pieces, row, reached.node, state);
    }
  }
  std::string update;
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
    update += *piece;
  }
  return update;
}

/// Rows top to bottom scrolled by count: forward moves their text up.
struct Shift {
  int top;
  int bottom;
  int count;
  bool forward;
};

/// The row that a row of the region shows after the shift; 0 for a blank.
int source_row(const Shift& shift, int row) {
  const int source = shift.forward ? row + shift.count : row - shift.count;
  return source >= shift.top && source <= shift.bottom ? source : 0;
}

/// Cells of the new row that are not blank and stand in the old row.
int matching_cells(const Screen& before, int old_row, const Screen& after, int row) {
  int count = 0;
  for (int column = 1; column <= last; ++column) {
    const unsigned char wanted = shown(after.cell(row, column));
    count += wanted != ' ' && wanted == shown(before.cell(old_row, column)) ? 1 : 0;
  }
  return count;
}

/// For each distance and direction, the region spanning the rows that
/// would match better shifted than where they are, when there are any.
std::vector<Shift> promising_shifts(const Screen& before, const Screen& after) {
  constexpr int worth_trying = 8;  // cells: less cannot pay for the scroll
  std::vector<Shift> shifts;
  for (int count = 1; count < Screen::rows; ++count) {
    for (const bool forward : {true, false}) {
      Shift shift{Screen::rows, 1, count, forward};
      int gain = 0;
      for (int row = 1; row <= Screen::rows; ++row) {
        const int old_row = forward ? row + count : row - count;
        if (old_row < 1 || old_row > Screen::rows) {
          continue;
        }
        const int better =
            matching_cells(before, old_row, after, row) - matching_cells(before, row, after, row);
        if (better > 0) {
          gain += better;
          shift.top = std::min({shift.top, row, old_row});
          shift.bottom = std::max({shift.bottom, row, old_row});
        }
      }
      if (gain >= worth_trying) {
        shifts.push_back(shift);
      }
    }
  }
  return shifts;
}

Screen shifted(const Screen& before, const Shift& shift) {
  Screen screen = before;
  for (int row = shift.top; row <= shift.bottom; ++row) {
    const int source = source_row(shift, row);
    for (int column = 1; column <= last; ++column) {
      screen.set_cell(row, column, source == 0 ? ' ' : before.cell(source, column));
    }
  }
  return screen;
}

/// The region set, scrolled, and set back to the whole screen; empty when
/// the entry lacks a part of it.
std::string scroll(const Shift& shift, const tarvesto::TerminalCapabilities& terminal) {
  const std::string region = terminal.scroll_region(shift.top, shift.bottom);
  const std::string whole = terminal.scroll_region(1, Screen::rows);
  const std::string_view move =
      shift.forward ? terminal.scroll_forward(shift.count) : terminal.scroll_reverse(shift.count);
  if (region.empty() || whole.empty() || move.empty()) {
    return {};
  }
  return region + std::string(move) + whole;
}

}  // namespace

Screen blank_terminal() {
  Screen screen;
  screen.clear();
  screen.set_cursor_visible(true);
  return screen;
}

std::string shortest_update(const Screen& before, const Screen& after,
                            const tarvesto::TerminalCapabilities& terminal, bool waits_to_wrap) {
  Planner planner(before, after, terminal);
  const bool waits = waits_to_wrap && before.cursor_column() == last;
  std::string best = planner.plan(before.cursor_row(), waits ? pending : before.cursor_column());
  for (const Shift& shift : promising_shifts(before, after)) {
    std::string update = scroll(shift, terminal);
    if (update.empty()) {
      continue;  // the entry cannot scroll so
    }
    const Screen moved = shifted(before, shift);  // the planner keeps a reference
    Planner from_shifted(moved, after, terminal);
    update += from_shifted.plan(1, 1);  // setting the region homes the cursor
    if (update.size() < best.size()) {
      best = update;
    }
  }
  return best;
}

}  // namespace tarvesto::bench
