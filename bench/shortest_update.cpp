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
    const std::vector<int> stretches = stretch_starts(have_, 0);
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

  /// The first cell of each stretch of cells that differ, from cell on.
  [[nodiscard]] std::vector<int> stretch_starts(const std::vector<unsigned char>& have,
                                                int cell) const {
    std::vector<int> starts;
    for (int at = cell; at < rows * columns; ++at) {
      const bool differs = have[at] != want_[at];
      const bool before_differs = at > cell && column_of(at) > 1 && have[at - 1] != want_[at - 1];
      if (differs && !before_differs) {
        starts.push_back(at);
      }
    }
    return starts;
  }

  /// The whole update: each stretch in turn (erasing below at the one
  /// numbered erase_at), then the cursor placed and shown or hidden.
  std::string from(const Place& start, std::vector<unsigned char> have, std::vector<int> stretches,
                   int erase_at, bool visible_before) const {
    Ways ways = {{start, std::string()}};
    bool erased = false;
    std::size_t k = 0;
    while (k < stretches.size()) {
      const int first = stretches[k];
      if (have[first] == want_[first]) {
        ++k;  // an erase already made it right
        continue;
      }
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
      if (static_cast<int>(k) == erase_at && !erased) {
        erased = true;
        for (auto& way : reached) {
          way.second += terminal_.erase_below();
        }
        std::fill(have.begin() + first, have.end(), static_cast<unsigned char>(' '));
        stretches.resize(k);
        for (const int later : stretch_starts(have, first)) {
          stretches.push_back(later);
        }
        if (k >= stretches.size() || stretches[k] != first) {
          ways = std::move(reached);  // the next stretch starts from here
          continue;
        }
      }
      ways = fill(reached, row_of(first), have);
      ++k;
    }
    std::string best;
    bool found = false;
    for (const auto& [at, bytes] : ways) {
      std::string update = bytes;
      if (after_.cursor_visible()) {
        const std::vector<std::string> ends =
            moves(at, after_.cursor_row(), after_.cursor_column(), have);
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
  Ways fill(const Ways& reached, int row, std::vector<unsigned char>& have) const {
    Ways out;
    for (const auto& [at, bytes] : reached) {
      fill_from(out, at, row, bytes, have);
    }
    // The cells of this row are right after any of the ways.
    for (int column = reached.begin()->first.column; column <= columns; ++column) {
      if (have[index(row, column)] != want_[index(row, column)]) {
        have[index(row, column)] = want_[index(row, column)];
      } else {
        break;
      }
    }
    return out;
  }

  /// A shortest path along the stretch from column start: per column,
  /// the shortest bytes that leave every cell before it right with the
  /// cursor there.
  void fill_from(Ways& out, const Place& from, int row, const std::string& before,
                 const std::vector<unsigned char>& have) const {
    const int start = from.column;
    // Reached by a wrap to come: the first step writes a glyph.
    const bool glyph_first = from.wraps;
    int end = start;
    while (end <= columns && have[index(row, end)] != want_[index(row, end)]) {
      ++end;
    }
    const auto wanted = [&](int column) { return want_[index(row, column)]; };
    const auto blank_to_end = [&](int column) {
      for (int at = column; at <= columns; ++at) {
        if (wanted(at) != ' ') {
          return false;
        }
      }
      return true;
    };
    std::vector<std::string> best(static_cast<std::size_t>(end - start + 1));
    std::vector<bool> reached(best.size(), false);
    reached[0] = true;
    best[0] = before;
    const auto reach = [&](int column, const std::string& bytes) {
      const auto at = static_cast<std::size_t>(column - start);
      if (!reached[at] || bytes.size() < best[at].size()) {
        best[at] = bytes;
        reached[at] = true;
      }
    };
    for (int column = start; column < end; ++column) {
      const auto at = static_cast<std::size_t>(column - start);
      if (!reached[at]) {
        continue;
      }
      const std::string& here = best[at];
      const bool any_step = !(glyph_first && column == start);
      if (any_step && has(terminal_.erase_line_end()) && blank_to_end(column)) {
        keep(out, {row, column, false, true}, here + std::string(terminal_.erase_line_end()));
      }
      if (!writable(row, column)) {
        continue;
      }
      const std::string written = here + glyph_[index(row, column)];
      if (column == columns) {
        keep(out, after_last_column(row), written);
        continue;
      }
      reach(column + 1, written);
      int same = column;
      while (same + 1 < end && wanted(same + 1) == wanted(column)) {
        ++same;
      }
      for (int last = column + 1; last <= same && glyph_[index(row, column)].size() == 1; ++last) {
        // A repeat ending a cell short of the last column leaves libvterm
        // waiting to wrap as if it had written it: not taken.
        const std::string_view tail = terminal_.repeat_tail(last - column + 1);
        if (!has(tail) || last == columns - 1 || !writable(row, last)) {
          continue;
        }
        if (last == columns) {
          keep(out, after_last_column(row), written + std::string(tail));
        } else {
          reach(last + 1, written + std::string(tail));
        }
      }
      for (int last = column; any_step && last < end && wanted(last) == ' '; ++last) {
        const std::string_view erase = terminal_.erase_characters(last - column + 1);
        if (!has(erase)) {
          break;
        }
        const std::string erased = here + std::string(erase);
        if (last + 1 == end) {
          keep(out, {row, column, false, true}, erased);
        } else if (has(terminal_.right(last + 1 - column))) {
          reach(last + 1, erased + std::string(terminal_.right(last + 1 - column)));
        }
      }
    }
    if (end <= columns && reached.back()) {
      keep(out, {row, end, false, true}, best.back());
    }
  }

  const Screen& after_;
  const TerminalCapabilities& terminal_;
  std::vector<unsigned char> have_ = std::vector<unsigned char>(rows * columns);
  std::vector<unsigned char> want_ = std::vector<unsigned char>(rows * columns);
  std::vector<std::string> glyph_ = std::vector<std::string>(rows * columns);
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
