#include "shortest_update.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <vector>

#include "console/code_page.h"

namespace tarvesto::bench {

namespace {

constexpr int rows = Screen::rows;
constexpr int columns = Screen::columns;

unsigned char blanked(unsigned char cell) { return cell == 0 ? ' ' : cell; }

/// Where the cursor stands: a cell, the last column waiting to wrap, or
/// nowhere known (after a glyph in the last column where the wrap does not
/// wait: terminals differ in where it goes).
struct Place {
  int row = 1;
  int column = 1;
  /// In the last column, perhaps waiting to wrap: only an address, a
  /// column address or a carriage return is sure to move it.
  bool waiting = false;
  bool known = true;
  /// Surely waiting: this update wrote the last column, so the next glyph
  /// goes to the start of the next row.
  bool wraps = false;

  friend bool operator<(const Place& a, const Place& b) {
    return std::tie(a.row, a.column, a.waiting, a.known, a.wraps) <
           std::tie(b.row, b.column, b.waiting, b.known, b.wraps);
  }
};

/// The bytes so far and where they leave the cursor.
struct Way {
  Place at;
  std::string bytes;
};

/// Of the ways that leave the cursor in one place, the shortest.
using Ways = std::map<Place, std::string>;

void keep(Ways& ways, const Place& at, std::string bytes) {
  auto [found, added] = ways.try_emplace(at, bytes);
  if (!added && bytes.size() < found->second.size()) {
    found->second = std::move(bytes);
  }
}

/// Cells of one row to make right, first to end (exclusive), as indices
/// of the grid; the cells between may be right already.
struct Stretch {
  int first;
  int end;
};

/// A string of the entry, or nothing where it lacks it.
bool has(std::string_view sequence) { return !sequence.empty(); }

/// The search itself: the grid that the terminal shows, the one wanted.
class Search {
 public:
  Search(const Screen& before, const Screen& after, const TerminalCapabilities& terminal)
      : after_(after), terminal_(terminal) {
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        have_[index(row, column)] = blanked(before.cell(row, column));
        want_[index(row, column)] = blanked(after.cell(row, column));
        glyph_[index(row, column)].clear();
        append_utf8(glyph_[index(row, column)], cp437_to_unicode(want_[index(row, column)]));
      }
    }
  }

  /// The shortest of the ways found from the start, with erase below at
  /// none or at the first cell of any stretch to change.
  std::string run(const Place& start, bool visible_before) {
    const std::vector<Stretch> stretches = stretches_of(have_, 0);
    std::string best = from(start, have_, stretches, -1, visible_before);
    if (has(terminal_.erase_below())) {
      for (std::size_t k = 0; k < stretches.size(); ++k) {
        std::string erased = from(start, have_, stretches, static_cast<int>(k), visible_before);
        if (!erased.empty() && erased.size() < best.size()) {
          best = std::move(erased);
        }
      }
    }
    return best;
  }

 private:
  static int index(int row, int column) { return (row - 1) * columns + column - 1; }
  static int row_of(int cell) { return cell / columns + 1; }
  static int column_of(int cell) { return cell % columns + 1; }

  /// The stretches from cell on: in each row, each run of cells that
  /// differ; and where the rest of a row is to be blank, one stretch from
  /// where that blank starts (or the run that reaches it) to the row's
  /// end, so that erasing to the end of the line covers it all at once.
  [[nodiscard]] std::vector<Stretch> stretches_of(const std::vector<unsigned char>& have,
                                                  int cell) const {
    std::vector<Stretch> found;
    for (int row = row_of(cell); row <= rows; ++row) {
      const int from = row == row_of(cell) ? column_of(cell) : 1;
      int blank_from = columns + 1;  // the wanted row is blank from here on
      while (blank_from > 1 && want_[index(row, blank_from - 1)] == ' ') {
        --blank_from;
      }
      const auto differs = [&](int column) {
        return have[index(row, column)] != want_[index(row, column)];
      };
      bool tail_differs = false;
      for (int column = std::max(from, blank_from); column <= columns; ++column) {
        tail_differs = tail_differs || differs(column);
      }
      const int runs_end = tail_differs ? std::max(from, blank_from) : columns + 1;
      for (int column = from; column < runs_end; ++column) {
        if (!differs(column)) {
          continue;
        }
        int end = column;
        while (end < runs_end && differs(end)) {
          ++end;
        }
        if (end == runs_end && tail_differs) {
          break;  // the run goes on into the blank end: one stretch with it
        }
        found.push_back({index(row, column), index(row, end)});
        column = end;
      }
      if (tail_differs) {
        int start = runs_end;
        while (start > from && differs(start - 1)) {
          --start;
        }
        found.push_back({index(row, start), index(row, columns) + 1});
      }
    }
    return found;
  }

  [[nodiscard]] bool right(const std::vector<unsigned char>& have, const Stretch& stretch) const {
    for (int at = stretch.first; at < stretch.end; ++at) {
      if (have[at] != want_[at]) {
        return false;
      }
    }
    return true;
  }

  /// The whole update: each stretch in turn (erasing below at the one
  /// numbered erase_at), then the cursor placed and shown or hidden.
  std::string from(const Place& start, std::vector<unsigned char> have,
                   std::vector<Stretch> stretches, int erase_at, bool visible_before) const {
    Ways ways = {{start, std::string()}};
    bool erased = false;
    std::size_t k = 0;
    while (k < stretches.size()) {
      const Stretch stretch = stretches[k];
      const int first = stretch.first;
      if (right(have, stretch)) {
        ++k;  // an erase already made it right
        continue;
      }
      Ways reached = reach(ways, first, have);
      if (static_cast<int>(k) == erase_at && !erased) {
        erased = true;
        Ways erased_ways;
        for (const auto& [at, bytes] : reached) {
          if (!at.wraps) {  // there, the cursor still stands in the row before
            erased_ways.emplace(at, bytes + std::string(terminal_.erase_below()));
          }
        }
        reached = std::move(erased_ways);
        std::fill(have.begin() + first, have.end(), static_cast<unsigned char>(' '));
        stretches.resize(k);
        for (const Stretch& later : stretches_of(have, first)) {
          stretches.push_back(later);
        }
        if (k >= stretches.size() || stretches[k].first != first) {
          ways = std::move(reached);  // the next stretch starts from here
          continue;
        }
      }
      ways = fill(reached, stretches[k], have);
      ++k;
    }
    return finish(ways, have, visible_before);
  }

  /// Every way to the first cell of a stretch, from every way so far.
  Ways reach(const Ways& ways, int first, const std::vector<unsigned char>& have) const {
    Ways reached;
    for (const auto& [at, bytes] : ways) {
      for (const std::string& move : moves(at, row_of(first), column_of(first), have)) {
        keep(reached, {row_of(first), column_of(first), false, true}, bytes + move);
      }
      if (at.wraps && row_of(first) == at.row + 1 && column_of(first) == 1) {
        // Nothing sent: the next glyph goes there (and only a glyph).
        keep(reached, {row_of(first), 1, false, true, true}, bytes);
      }
    }
    return reached;
  }

  /// The shortest way with the cursor placed and shown or hidden.
  std::string finish(const Ways& ways, const std::vector<unsigned char>& have,
                     bool visible_before) const {
    std::string best;
    bool found = false;
    for (const auto& [at, bytes] : ways) {
      std::string update = bytes;
      if (after_.cursor_visible()) {
        const std::vector<std::string> ends =
            moves(at, after_.cursor_row(), after_.cursor_column(), have);
        if (ends.empty()) {
          continue;  // no way to place it from here
        }
        update += *std::min_element(ends.begin(), ends.end(), shorter);
      }
      if (visible_before != after_.cursor_visible()) {
        update += after_.cursor_visible() ? terminal_.show_cursor() : terminal_.hide_cursor();
      }
      if (!found || update.size() < best.size()) {
        best = std::move(update);
        found = true;
      }
    }
    return best;
  }

  static bool shorter(const std::string& a, const std::string& b) { return a.size() < b.size(); }

  /// Every way considered from a place to a cell: an absolute address; a
  /// row move (relative or absolute) and a column move (relative,
  /// absolute, or a carriage return and a move right) in either order;
  /// writing on through the cells between, which are right already.
  [[nodiscard]] std::vector<std::string> moves(const Place& from, int row, int column,
                                               const std::vector<unsigned char>& have) const {
    std::vector<std::string> found;
    const auto add = [&](std::initializer_list<std::string_view> parts) {
      std::string move;
      for (const std::string_view part : parts) {
        move += part;
      }
      found.push_back(std::move(move));
    };
    if (has(terminal_.cursor_address(row, column))) {
      add({terminal_.cursor_address(row, column)});
    }
    if (!from.known) {
      return found;
    }
    if (from.row == row && from.column == column && !from.waiting) {
      add({});
      return found;
    }
    const std::vector<std::string> down = row_moves(from.row, row, from.waiting);
    const std::vector<std::string> across = column_moves(from.column, column, from.waiting);
    for (const std::string& vertical : down) {
      for (const std::string& horizontal : across) {
        add({vertical, horizontal});
        add({horizontal, vertical});
      }
    }
    // A carriage return first ends a wait to wrap; any row move may follow.
    if (from.waiting && has(terminal_.carriage_return())) {
      for (const std::string& vertical : row_moves(from.row, row, false)) {
        for (const std::string& horizontal : column_moves(1, column, false)) {
          add({terminal_.carriage_return(), vertical, horizontal});
        }
      }
    }
    if (std::optional<std::string> through = written_through(from, row, column, have)) {
      found.push_back(std::move(*through));
    }
    return found;
  }

  /// Moves between rows from a place; none from a wait to wrap (where a
  /// relative move is not sure), but a carriage return handles that.
  [[nodiscard]] std::vector<std::string> row_moves(int from, int to, bool waiting) const {
    if (from == to) {
      return {std::string()};
    }
    std::vector<std::string> found;
    if (waiting) {
      return found;
    }
    const std::string_view relative =
        to > from ? terminal_.down(to - from) : terminal_.up(from - to);
    for (const std::string_view move : {relative, terminal_.row_address(to)}) {
      if (has(move)) {
        found.emplace_back(move);
      }
    }
    return found;
  }

  /// Moves along a row; from a wait to wrap only a column address.
  [[nodiscard]] std::vector<std::string> column_moves(int from, int to, bool waiting) const {
    std::vector<std::string> found;
    if (has(terminal_.column_address(to))) {
      found.emplace_back(terminal_.column_address(to));
    }
    if (waiting) {
      return found;
    }
    if (from == to) {
      found.emplace_back();
      return found;
    }
    const std::string_view relative =
        to > from ? terminal_.right(to - from) : terminal_.left(from - to);
    if (has(relative)) {
      found.emplace_back(relative);
    }
    if (has(terminal_.carriage_return())) {
      std::string by_return(terminal_.carriage_return());
      if (to > 1 && !has(terminal_.right(to - 1))) {
        return found;
      }
      if (to > 1) {
        by_return += terminal_.right(to - 1);
      }
      found.push_back(by_return);
    }
    return found;
  }

  /// The cells from the place to the target written as they are already
  /// (in its row, or from a wait to wrap into the start of the next).
  [[nodiscard]] std::optional<std::string> written_through(
      const Place& from, int row, int column, const std::vector<unsigned char>& have) const {
    int first = 0;
    if (from.wraps && row == from.row + 1 && from.row < rows && column > 1) {
      first = 1;
    } else if (!from.waiting && row == from.row && column > from.column) {
      first = from.column;
    } else {
      return std::nullopt;
    }
    std::string bytes;
    for (int at = first; at < column; ++at) {
      if (have[index(row, at)] != want_[index(row, at)]) {
        return std::nullopt;
      }
      bytes += glyph_[index(row, at)];
    }
    return bytes;
  }

  /// Whether writing the cell is safe: the last cell of the screen scrolls
  /// it where the wrap does not wait.
  [[nodiscard]] bool writable(int row, int column) const {
    return !(row == rows && column == columns && terminal_.auto_margins() &&
             !terminal_.wrap_pending());
  }

  /// Where writing the last column leaves the cursor.
  [[nodiscard]] Place after_last_column(int row) const {
    if (!terminal_.auto_margins()) {
      return {row, columns, false, true};
    }
    return terminal_.wrap_pending() ? Place{row, columns, true, true, true}
                                    : Place{row, columns, false, false};
  }

  /// The stretch of the row from each cursor placed at its first cell, to
  /// its end: every way of writing each cell (a glyph, a repeat of it),
  /// erasing characters or the rest of the line, and the ways out.
  Ways fill(const Ways& reached, const Stretch& stretch, std::vector<unsigned char>& have) const {
    Ways out;
    const int end = column_of(stretch.end - 1) + 1;
    for (const auto& [at, bytes] : reached) {
      fill_from(out, at, end, bytes);
    }
    // The stretch's cells are right after any of the ways.
    std::copy(want_.begin() + stretch.first, want_.begin() + stretch.end,
              have.begin() + stretch.first);
    return out;
  }

  /// The shortest bytes found so far to each column of a stretch, with
  /// the cursor there and every cell before it right.
  class Columns {
   public:
    Columns(int start, int end, const std::string& before)
        : start_(start), best_(static_cast<std::size_t>(end - start + 1)), reached_(best_.size()) {
      best_[0] = before;
      reached_[0] = 1;
    }
    void reach(int column, std::string bytes) {
      const auto at = static_cast<std::size_t>(column - start_);
      if (reached_[at] == 0 || bytes.size() < best_[at].size()) {
        best_[at] = std::move(bytes);
        reached_[at] = 1;
      }
    }
    [[nodiscard]] const std::string* at(int column) const {
      const auto at = static_cast<std::size_t>(column - start_);
      return reached_[at] != 0 ? &best_[at] : nullptr;
    }

   private:
    int start_;
    std::vector<std::string> best_;
    std::vector<char> reached_;
  };

  /// A shortest path along the stretch from the cursor at its first cell:
  /// per column, the shortest bytes that leave every cell before it right
  /// with the cursor there; the ways out of the stretch into out.
  void fill_from(Ways& out, const Place& from, int end, const std::string& before) const {
    const int row = from.row;
    const int start = from.column;
    Columns columns_reached(start, end, before);
    for (int column = start; column < end; ++column) {
      const std::string* here = columns_reached.at(column);
      if (here == nullptr) {
        continue;
      }
      // Reached by a wrap to come, the first step writes a glyph.
      const bool any_step = !(from.wraps && column == start);
      if (any_step && has(terminal_.erase_line_end()) && blank_to_end(row, column)) {
        keep(out, {row, column, false, true}, *here + std::string(terminal_.erase_line_end()));
      }
      if (!writable(row, column)) {
        continue;
      }
      const std::string written = *here + glyph_[index(row, column)];
      if (column == columns) {
        keep(out, after_last_column(row), written);
        continue;
      }
      columns_reached.reach(column + 1, written);
      repeats(out, columns_reached, row, column, end, written);
      if (any_step) {
        erases(out, columns_reached, row, column, end, *here);
      }
    }
    if (end <= columns) {
      if (const std::string* whole = columns_reached.at(end)) {
        keep(out, {row, end, false, true}, *whole);
      }
    }
  }

  [[nodiscard]] bool blank_to_end(int row, int column) const {
    for (int at = column; at <= columns; ++at) {
      if (want_[index(row, at)] != ' ') {
        return false;
      }
    }
    return true;
  }

  /// The glyph just written at column repeated over the cells after it
  /// that want the same (a one-byte glyph only).
  void repeats(Ways& out, Columns& reached, int row, int column, int end,
               const std::string& written) const {
    if (glyph_[index(row, column)].size() != 1) {
      return;
    }
    for (int last = column + 1; last < end && want_[index(row, last)] == want_[index(row, column)];
         ++last) {
      // A repeat ending a cell short of the last column leaves libvterm
      // waiting to wrap as if it had written it: not taken.
      const std::string_view tail = terminal_.repeat_tail(last - column + 1);
      if (!has(tail) || last == columns - 1 || !writable(row, last)) {
        continue;
      }
      if (last == columns) {
        keep(out, after_last_column(row), written + std::string(tail));
      } else {
        reached.reach(last + 1, written + std::string(tail));
      }
    }
  }

  /// Blanks from column on erased, the cursor staying, then moved on past
  /// them where the stretch goes on.
  void erases(Ways& out, Columns& reached, int row, int column, int end,
              const std::string& here) const {
    for (int last = column; last < end && want_[index(row, last)] == ' '; ++last) {
      const std::string_view erase = terminal_.erase_characters(last - column + 1);
      if (!has(erase)) {
        return;
      }
      const std::string erased = here + std::string(erase);
      if (last + 1 == end) {
        keep(out, {row, column, false, true}, erased);
      } else if (has(terminal_.right(last + 1 - column))) {
        reached.reach(last + 1, erased + std::string(terminal_.right(last + 1 - column)));
      }
    }
  }

  const Screen& after_;
  const TerminalCapabilities& terminal_;
  static constexpr auto cells = static_cast<std::size_t>(rows) * columns;
  std::vector<unsigned char> have_ = std::vector<unsigned char>(cells);
  std::vector<unsigned char> want_ = std::vector<unsigned char>(cells);
  std::vector<std::string> glyph_ = std::vector<std::string>(cells);
};

}  // namespace

Screen blank_terminal() {
  Screen screen;
  screen.clear();
  screen.set_cursor_visible(true);
  return screen;
}

std::string shortest_update(const Screen& before, const Screen& after,
                            const TerminalCapabilities& terminal, bool waits_to_wrap) {
  if (!terminal.utf8()) {
    throw std::invalid_argument("the bound searches UTF-8 terminals only");
  }
  const bool waits = waits_to_wrap && before.cursor_column() == columns &&
                     terminal.auto_margins() && terminal.wrap_pending();
  const Place start{before.cursor_row(), before.cursor_column(), waits, true, false};
  return Search(before, after, terminal).run(start, before.cursor_visible());
}

}  // namespace tarvesto::bench
