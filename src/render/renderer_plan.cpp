#include "render/renderer_plan.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "render/renderer_moves.h"

namespace tarvesto::render {

namespace {

/// One way per place: the cursor, what is erased below, the set; packed
/// so that places compare as the tuple of their fields would.
std::uint64_t key_of(const Leaving& state) {
  const Cursor& at = state.cursor;
  const auto flags =
      static_cast<std::uint64_t>((at.pending ? 16 : 0) | (at.known ? 8 : 0) | (at.wraps ? 4 : 0) |
                                 (state.below ? 2 : 0) | (state.alternate ? 1 : 0));
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.row)) << 37) |
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.column)) << 5) | flags;
}

}  // namespace

Planner::Planner(const Grid& before, const Grid& after, const TerminalCapabilities& terminal,
                 TerminalSize size, Scratch& scratch)
    : before_(before),
      after_(after),
      terminal_(terminal),
      size_(size),
      scratch_(scratch),
      next_needs_(scratch.next_needs),
      blanks_below_(scratch.blanks_below),
      costs_(terminal.costs(after.rows, after.columns)),
      column_costs_(costs_.column),
      right_costs_(costs_.right),
      erase_costs_(costs_.erase),
      repeat_costs_(costs_.repeat),
      left_costs_(costs_.left),
      down_costs_(costs_.down),
      up_costs_(costs_.up),
      row_costs_(costs_.row),
      stops_(scratch.stops) {
  const std::size_t address = cost_of(terminal.cursor_address(after.rows, after.columns));
  const std::size_t sets =
      cost_of(terminal.enter_alternate()) + cost_of(terminal.leave_alternate());
  // The sets count only where a cell is drawn in the alternate set.
  uses_alternate_ = !terminal.utf8() && terminal.alternate(196);
  alternate_bits_ = uses_alternate_ ? 1 : 0;
  slack_ = std::min(address, unavailable) + (sets >= unavailable || !uses_alternate_ ? 0 : sets);
  return_cost_ = cost_of(terminal.carriage_return());
  places_base_ = (after.columns + 2) * 2 << alternate_bits_;
  done_base_ = done_index(1, false, false);
  enter_cost_ = cost_of(terminal.enter_alternate());
  leave_cost_ = cost_of(terminal.leave_alternate());
  erase_grows_ = std::is_sorted(erase_costs_.begin() + 1, erase_costs_.end());
}

/// Where a repeat or an erase of characters may end: at the end of its
/// run, before a cell that is right already (stopping inside a stretch to
/// be written never pays), or two short of the last column. A repeat that
/// stops just short of the last column leaves some emulators (libvterm)
/// waiting to wrap as if it had written it: it ends the row there with the
/// cursor as if waiting, or the run is repeated a cell less and its last
/// cell written.
void Planner::find_stops() {
  const int columns = after_.columns;
  const auto count = static_cast<std::size_t>(columns) + 2;
  for (const bool erased : {false, true}) {
    std::vector<int>& stops = stops_.at(erased ? 1 : 0);
    stops.assign(count + 1, columns + 1);
    for (int end = columns; end >= 1; --end) {
      const bool stop = end == columns || cell_here(end + 1) != cell_here(end) ||
                        need_here(end + 1, erased) != end + 1 || end == size_.columns - 2;
      stops[static_cast<std::size_t>(end)] = stop ? end : stops[static_cast<std::size_t>(end) + 1];
    }
  }
}

int Planner::next_stop(int column, bool erased) const {
  return stops_[erased ? 1 : 0][static_cast<std::size_t>(column)];
}

void Planner::prepare_row(int row) {
  last_blank_ = 0;
  for (int column = after_.columns; column >= 1 && last_blank_ == 0; --column) {
    if (blanked(after_.cell(row, column)) == ' ' && blanked(before_.cell(row, column)) != ' ') {
      last_blank_ = column;
    }
  }
  const auto count = static_cast<std::size_t>(after_.columns) + 2;
  address_costs_ = costs_.address.data() + static_cast<std::size_t>(row) * count;
  const auto width = static_cast<std::size_t>(after_.columns) + 2;
  int* kept = next_needs_.data() + (static_cast<std::size_t>(row) * 2) * width;
  if (scratch_.changed[static_cast<std::size_t>(row)] == 0) {
    std::fill(kept, kept + width, after_.columns + 1);
  }
  make_erased_needs(row);
  row_needs_[0] = kept;
  row_needs_[1] = kept + width;
  unwritable_ = writable(row, size_.columns) ? -1 : size_.columns;
  make_glyphs(row);
  const std::size_t start = static_cast<std::size_t>(row) * count;
  row_cells_ = scratch_.cells.data() + start;
  glyph_costs_ = scratch_.glyph_costs.data() + start;
  alternates_ = scratch_.alternates.data() + start;
  find_stops();
}

/// A row's cells, their glyphs' costs and sets: of the next grid alone,
/// so made once a frame, for whichever plan first reaches the row.
void Planner::make_glyphs(int row) {
  const auto count = static_cast<std::size_t>(after_.columns) + 2;
  const auto rows = static_cast<std::size_t>(after_.rows) + 1;
  if (scratch_.glyphs_made.size() != rows) {
    scratch_.glyphs_made.assign(rows, 0);
  }
  if (scratch_.cells.size() != rows * count) {
    scratch_.cells.resize(rows * count);
    scratch_.glyph_costs.resize(rows * count);
    scratch_.alternates.resize(rows * count);
  }
  char& made = scratch_.glyphs_made[static_cast<std::size_t>(row)];
  if (made != 0) {
    return;
  }
  made = 1;
  const std::size_t start = static_cast<std::size_t>(row) * count;
  for (const std::size_t outside : {start, start + count - 1}) {
    scratch_.cells[outside] = ' ';
    scratch_.glyph_costs[outside] = unavailable;
    scratch_.alternates[outside] = 0;
  }
  for (int column = 1; column <= after_.columns; ++column) {
    const std::size_t at = start + static_cast<std::size_t>(column);
    const unsigned char cell = blanked(after_.cell(row, column));
    scratch_.cells[at] = cell;
    scratch_.glyph_costs[at] = terminal_.glyph(cell).size();
    scratch_.alternates[at] = terminal_.alternate(cell) ? 1 : 0;
  }
}

std::size_t Planner::glyph_cost(int column, bool& alternate) const {
  const auto at = static_cast<std::size_t>(column);
  std::size_t cost = glyph_costs_[at];
  if ((alternates_[at] != 0) != alternate) {
    alternate = !alternate;
    cost += alternate ? enter_cost_ : leave_cost_;
  }
  return cost;
}

/// Along the planned row to the right: as along_row, from the kept costs.
std::size_t Planner::along_cost(int from, int to) const {
  if (from == to) {
    return 0;
  }
  const auto at = static_cast<std::size_t>(to);
  return std::min(
      {right_costs_[static_cast<std::size_t>(to - from)], column_costs_[at], address_costs_[at]});
}

int Planner::index(int x, bool erased, bool below, bool alternate) const {
  return places_base_ +
         ((((x - 1) * 2 + (erased ? 1 : 0)) * 2 + (below ? 1 : 0)) << alternate_bits_) +
         (alternate ? 1 : 0);
}

int Planner::done_index(int column, bool below, bool alternate) const {
  return (((column - 1) * 2 + (below ? 1 : 0)) << alternate_bits_) + (alternate ? 1 : 0);
}

/// Per column the places with the row done (below, set), then per column
/// its places (erased or not, below or not, in the set or not): a table
/// ends where the places a step can reach do.
int Planner::table_size() const {
  return places_base_ + ((after_.columns + 1) * 4 << alternate_bits_);
}

/// Per row, whether a row below it has a cell to blank, from whether each
/// row has one (held in blanks_below_ on the way in).
void Planner::find_blanks_below() {
  bool later = false;
  for (int row = after_.rows; row >= 1; --row) {
    const bool here = blanks_below_[static_cast<std::size_t>(row)];
    blanks_below_[static_cast<std::size_t>(row)] = later;
    later = later || here;
  }
}

/// The kept needs of the rows that changed; the erased ones are made
/// when a row is planned or a way erased below reaches it.
void Planner::find_needs() {
  const int columns = after_.columns;
  const auto width = static_cast<std::size_t>(columns) + 2;
  const auto rows = static_cast<std::size_t>(after_.rows) + 1;
  next_needs_.resize(rows * 2 * width);
  scratch_.erased_made.resize(rows, 0);
  scratch_.changed.assign(rows, 0);
  blanks_below_.assign(rows, false);
  for (int row = 1; row <= after_.rows; ++row) {
    const auto start = static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns);
    const unsigned char* shown = before_.cells.data() + start;
    const unsigned char* wanted = after_.cells.data() + start;
    if (std::equal(wanted, wanted + columns, shown)) {
      continue;
    }
    scratch_.changed[static_cast<std::size_t>(row)] = 1;
    int* kept = next_needs_.data() + static_cast<std::size_t>(row) * 2 * width;
    blanks_below_[static_cast<std::size_t>(row)] = find_row_needs(shown, wanted, kept);
  }
  find_blanks_below();
}

void Planner::make_erased_needs(int row) {
  char& made = scratch_.erased_made[static_cast<std::size_t>(row)];
  if (made != 0) {
    return;
  }
  made = 1;
  const int columns = after_.columns;
  const auto width = static_cast<std::size_t>(columns) + 2;
  int* erased = next_needs_.data() + (static_cast<std::size_t>(row) * 2 + 1) * width;
  const unsigned char* wanted =
      after_.cells.data() + static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns);
  erased[0] = erased[columns + 1] = columns + 1;
  int next_erased = columns + 1;
  for (int column = columns; column >= 1; --column) {
    next_erased = blanked(wanted[column - 1]) != ' ' ? column : next_erased;
    erased[column] = next_erased;
  }
}

/// One changed row's first cells from each column on that need writing
/// where nothing is erased (width columns + 2, the last one none);
/// whether the row has a cell to blank.
bool Planner::find_row_needs(const unsigned char* shown, const unsigned char* wanted,
                             int* kept) const {
  const int columns = after_.columns;
  kept[0] = kept[columns + 1] = columns + 1;
  int next_kept = columns + 1;
  bool blank = false;
  for (int column = columns; column >= 1; --column) {
    const unsigned char cell = blanked(wanted[column - 1]);
    const unsigned char old = blanked(shown[column - 1]);
    next_kept = old != cell ? column : next_kept;
    blank = blank || (cell == ' ' && old != ' ');
    kept[column] = next_kept;
  }
  return blank;
}

int Planner::next_need(int row, int column, bool erased) const {
  if (column > after_.columns ||
      (!erased && scratch_.changed[static_cast<std::size_t>(row)] == 0)) {
    return after_.columns + 1;
  }
  const auto width = static_cast<std::size_t>(after_.columns) + 2;
  return next_needs_[((static_cast<std::size_t>(row) * 2) + (erased ? 1 : 0)) * width +
                     static_cast<std::size_t>(column)];
}

/// Writing the last cell of the terminal's last row would scroll where the
/// cursor goes on to the next row at once.
bool Planner::writable(int row, int column) const {
  return !(column == size_.columns && row == size_.rows && terminal_.auto_margins() &&
           !terminal_.wrap_pending());
}

Path Planner::glyph_path(int row, int column, bool& alternate) const {
  const unsigned char cell = blanked(after_.cell(row, column));
  Path path;
  if (terminal_.alternate(cell) != alternate) {
    alternate = !alternate;
    path.then(alternate ? terminal_.enter_alternate() : terminal_.leave_alternate());
  }
  return path.then(terminal_.glyph(cell));
}

Path Planner::seed_path(Seed seed, const Cursor& from, int row, int x, bool& alternate) const {
  switch (seed) {
    case Seed::absolute:
      return Path().then(terminal_.cursor_address(row, x));
    case Seed::vertical: {
      Path path = vertical(terminal_, from.row, row);
      return from.column > x ? path.then(along_row(terminal_, row, from.column, x)) : path;
    }
    case Seed::column:  // an absolute column ends a wait to wrap, as cup does
      return Path().then(terminal_.column_address(x)).then(vertical(terminal_, from.row, row));
    case Seed::carriage:
      return Path().then(terminal_.carriage_return()).then(vertical(terminal_, from.row, row));
    case Seed::wrap:
      return glyph_path(row, 1, alternate);
  }
  return Path().then(std::string_view());
}

void Planner::relax(int /*row*/, int target, std::size_t cost, int from, Kind kind, int count,
                    int detail) {
  assert(target < cleared_);
  Node& node = table_[target];  // the row being planned, a place in it
  if (cost < node.cost) {
    furthest_ = std::max(furthest_, target);
    node = {static_cast<std::uint32_t>(cost), from, static_cast<std::uint16_t>(count), kind,
            static_cast<std::uint8_t>(detail)};
  }
}

void Planner::relax_done(int target, std::size_t cost, int from, Kind kind, int count) {
  Node& node = table_[target];  // the row being planned, a way out of it
  if (cost < node.cost) {
    first_done_ = std::min(first_done_, target);
    last_done_ = std::max(last_done_, target);
    node = {static_cast<std::uint32_t>(cost), from, static_cast<std::uint16_t>(count), kind, 0};
    note_way_out(target, cost);
  }
}

/// A way out of a row leaves the cursor somewhere; the next row with work
/// is entered from there by a vertical move and one along that row to its
/// first cell to write, or by moves that cost the same from anywhere (an
/// address, a column address, a carriage return), which the cheapest way
/// out makes. So a way out B is beaten by a way out A with the same rows
/// erased below where B costs more than A with its moves to that first
/// cell: B then wins no place of any later row. A way out waiting to wrap
/// into the next row writes that row's first cell without a move, and
/// whatever it goes on to do from the second, A does as cheaply from the
/// first cell to write (cells before it are right): it is beaten where it
/// costs more than A with the move down as well. Where nothing is left to
/// write the finish alone is weighed. Ways out never lie left of the place
/// they came from and cost no less, so a place from the first cell to
/// write on that costs more than the bound leads only to beaten ways out:
/// it is dropped. Kept to the rows drawn without the alternate set.
void Planner::find_next_work(int row, bool erased_below) {
  row_ = row;
  drop_beaten_ = scratch_.drop_beaten && alternate_bits_ == 0;
  beating_ = {unavailable * 4, unavailable * 4};
  found_cost_ = {unavailable * 4, unavailable * 4};
  found_on_ = {unavailable * 4, unavailable * 4};
  if (!drop_beaten_) {
    return;
  }
  for (const bool below : {false, true}) {
    if (below && !erased_below) {
      break;  // no place of the row is erased below
    }
    next_work_.at(below ? 1 : 0) = next_work_after(row, below);
    // The way that writes every cell in turn (find_limits costed it) is
    // one the row's table holds.
    if (const std::size_t cost = greedy_.at(below ? 1 : 0); cost < unavailable) {
      note_bound(below, greedy_end(next_need(row, 1, below), below), cost);
    }
  }
}

Planner::NextWork Planner::next_work_after(int row, bool below) {
  NextWork next;
  for (int later = row + 1; later <= after_.rows && next.row == 0; ++later) {
    if (below) {
      make_erased_needs(later);
    }
    if (const int first = next_need(later, 1, below); first <= after_.columns) {
      next.row = later;
      next.first = first;
    }
  }
  if (next.row == 0) {
    return next;  // only the finish is left: from any column
  }
  // Where the first cell is the last one and cannot be written, the seeds
  // land a column early too: left out.
  const bool trick =
      next.first == after_.columns && next.first >= 2 && !writable(next.row, next.first);
  next.from = trick ? after_.columns + 2 : next.first;
  if (next.row == row + 1 && writable(row + 1, 1)) {
    next.down = vertical_cost(row, row + 1);
  }
  return next;
}

/// Where greedy_cost leaves the cursor.
int Planner::greedy_end(int x, bool erased) const {
  while (x <= after_.columns && need_here(x, erased) <= after_.columns) {
    x = need_here(x, erased) + 1;
  }
  return x;
}

/// From a cursor left in a column of the row being planned, as a vertical
/// seed and a skip have it: to the first cell to write of the next row
/// with work, that move down left out.
std::size_t Planner::landing_cost(int below, int column) const {
  const NextWork& next = next_work_.at(below ? 1 : 0);
  return along_row_cost(next.row, column, next.first);
}

void Planner::note_way_out(int target, std::size_t cost) {
  if (drop_beaten_) {
    const int place = target - done_base_;
    const bool below = (place & 1) != 0;
    const int column = place / 2 + 1;
    note_bound(below, column, cost);
    if (column <= after_.columns) {
      const int at = below ? 1 : 0;
      found_cost_.at(at) = std::min(found_cost_.at(at), cost);
      found_on_.at(at) = std::min(found_on_.at(at), way_on(below, column, cost));
    }
  }
}

/// A way out left in a column of the row with the move on to the next
/// row's first cell to write, or with the finish.
std::size_t Planner::way_on(bool below, int column, std::size_t cost) const {
  return next_work_.at(below ? 1 : 0).row == 0
             ? cost + finish_cost({cursor_after_row(row_, column), below, false, cost})
             : cost + landing_cost(below, column);
}

/// Past the row's last cell to write and far from its end, a place leads
/// only to the ways out left in its own column (with the rows below erased
/// or not). Where a way out found already, left of it, costs no more and
/// goes on as cheaply, those win nothing later that the earlier one does
/// not win first: the place is dropped.
/// Whether the ways out a place leads to, with the rows below erased as it
/// has them and, where an erase below may come, erased below at that
/// erase's cost more, are all beaten.
template <typename BeatenIn>
bool Planner::every_way_out_beaten(bool below, std::size_t cost, BeatenIn beaten_in) const {
  if (below) {
    return beaten_in(true, cost);
  }
  return beaten_in(false, cost) && (!blanks_below_.at(static_cast<std::size_t>(row_)) ||
                                    beaten_in(true, cost + cost_of(terminal_.erase_below())));
}

bool Planner::beaten_past_the_last(int x, bool erased, bool below, std::size_t cost) const {
  constexpr int written_through = 6;
  if (!drop_beaten_ || x + written_through >= after_.columns ||
      need_here(x, erased) <= after_.columns) {
    return false;
  }
  const auto beaten_in = [&](bool erased_below, std::size_t least) {
    const int at = erased_below ? 1 : 0;
    const NextWork& next = next_work_.at(at);
    return (next.row == 0 || x >= next.from) && found_cost_.at(at) <= least &&
           found_on_.at(at) <= way_on(erased_below, x, least);
  };
  return every_way_out_beaten(below, cost, beaten_in);
}

void Planner::note_bound(bool below, int column, std::size_t cost) {
  const int at = below ? 1 : 0;
  if (cost >= beating_.at(at)) {
    return;  // what it adds to the cost cannot make it beat more
  }
  const NextWork& next = next_work_.at(at);
  if (next.row != 0 && column > after_.columns) {
    return;  // left past the grid: no vertical move goes on from there
  }
  beating_.at(at) = std::min(beating_.at(at), way_on(below, column, cost) + next.down);
}

bool Planner::beaten(int x, bool below, std::size_t cost) const {
  if (!drop_beaten_) {
    return false;
  }
  const auto beaten_in = [&](bool erased_below, std::size_t least) {
    const int at = erased_below ? 1 : 0;
    return x >= next_work_.at(at).from && least > beating_.at(at);
  };
  return every_way_out_beaten(below, cost, beaten_in);
}

/// As vertical, from the kept costs.
std::size_t Planner::vertical_cost(int from_row, int to_row) const {
  if (from_row == to_row) {
    return 0;
  }
  const std::size_t relative = to_row > from_row
                                   ? down_costs_[static_cast<std::size_t>(to_row - from_row)]
                                   : up_costs_[static_cast<std::size_t>(from_row - to_row)];
  return std::min(relative, row_costs_[static_cast<std::size_t>(to_row)]);
}

/// As seed_path's cost, from the kept costs of the row being planned.
std::size_t Planner::seed_cost(Seed seed, const Cursor& from, int row, int x,
                               bool& alternate) const {
  const auto at = static_cast<std::size_t>(x);
  switch (seed) {
    case Seed::absolute:
      return address_costs_[at];
    case Seed::vertical: {
      std::size_t along = 0;
      if (from.column > x) {
        const std::size_t by_return = return_cost_ + (x > 1 ? right_costs_[at - 1] : 0);
        along = std::min({left_costs_[static_cast<std::size_t>(from.column - x)], column_costs_[at],
                          address_costs_[at], by_return});
      }
      return vertical_cost(from.row, row) + along;
    }
    case Seed::column:
      return column_costs_[at] + vertical_cost(from.row, row);
    case Seed::carriage:
      return return_cost_ + vertical_cost(from.row, row);
    case Seed::wrap:
      return glyph_cost(1, alternate);
  }
  return unavailable;
}

/// Where a move to the next cell to write may also land: a column early
/// where that cell is the last and cannot be written, for the insert
/// trick to start from (0: nowhere else).
int Planner::trick_start(int need) const {
  return need == after_.columns && need >= 2 && !writable_here(need) ? need - 1 : 0;
}

/// Per entering state, which of its seeds may set a place (1: the absolute
/// one, 2: the column address and the carriage return). An absolute
/// address costs the same from every state with the same set and rows
/// erased below; the other two the same from every known one in the same
/// row as well. Of those only the cheapest (the first of them) can make the
/// cheapest step into a place.
void Planner::find_leaders(int begin, int end) {
  const auto groups = (static_cast<std::size_t>(after_.rows) + 2) * 4;
  std::vector<int>& leader = scratch_.leader;
  leader.assign(groups, -1);
  std::vector<unsigned char>& leads = scratch_.leads;
  leads.assign(static_cast<std::size_t>(end - begin), 0);
  const auto state = [&](int n) -> const Leaving& {
    return scratch_.states[static_cast<std::size_t>(begin) + static_cast<std::size_t>(n)];
  };
  for (int n = 0; n < end - begin; ++n) {
    const int kind = (state(n).below ? 2 : 0) + (state(n).alternate ? 1 : 0);
    const auto note = [&](std::size_t group) {
      int& at = leader[group];
      at = at < 0 || state(n).cost < state(at).cost ? n : at;
    };
    note(static_cast<std::size_t>(kind));
    const int row = state(n).cursor.row;
    if (state(n).cursor.known && row >= 1 && row <= after_.rows) {
      note((static_cast<std::size_t>(row) + 1) * 4 + static_cast<std::size_t>(kind));
    } else {
      leads[static_cast<std::size_t>(n)] |= 2;
    }
  }
  for (std::size_t group = 0; group < groups; ++group) {
    if (leader[group] >= 0) {
      leads[static_cast<std::size_t>(leader[group])] |= group < 4 ? 1 : 2;
    }
  }
}

void Planner::seed_row(int row, int first, const Leaving& state, int state_index, bool below) {
  const int leads = scratch_.leads[static_cast<std::size_t>(state_index)];
  seed_from(row, first, state, state_index, below, leads);
  if (const int early = trick_start(first); early > 0) {
    seed_from(row, early, state, state_index, below, leads);
  }
}

void Planner::seed_from(int row, int first, const Leaving& state, int state_index, bool below,
                        int leads) {
  const Cursor& from = state.cursor;
  const int from_code = -(state_index + 2);
  const auto try_seed = [&](Seed seed, int x, int lands) {
    bool alternate = state.alternate;
    const std::size_t cost = seed_cost(seed, from, row, x, alternate);
    if (cost < unavailable) {
      relax(row, index(lands, below, below, alternate), state.cost + cost, from_code, Kind::seed, x,
            static_cast<int>(seed));
    }
  };
  if ((leads & 1) != 0) {
    try_seed(Seed::absolute, first, first);
    // The start of the row may have the shorter address ("ESC [ H" for
    // the first), from which the row is erased or crossed.
    if (first > 1) {
      try_seed(Seed::absolute, 1, 1);
    }
  }
  if (!from.known) {
    return;
  }
  if (!from.pending && from.column <= after_.columns) {
    const int x = std::min(from.column, first);
    try_seed(Seed::vertical, x, x);
  }
  if ((leads & 2) != 0) {
    try_seed(Seed::column, first, first);
    try_seed(Seed::carriage, 1, 1);
  }
  if (from.wraps && from.row == row - 1 && writable(row, 1)) {
    try_seed(Seed::wrap, 1, 2);
  }
}

void Planner::relax_writes(int row, int x, bool erased, bool below, bool alternate,
                           std::size_t cost, int from) {
  const int columns = after_.columns;
  if (!writable_here(x)) {
    return;
  }
  // Writing through cells that are right already beats a move over a few
  // of them at most.
  constexpr int worth_writing_through = 6;
  if (need_here(x, erased) != x && need_here(x, erased) - x > worth_writing_through) {
    return;
  }
  bool set = alternate;
  const std::size_t glyph = glyph_cost(x, set);
  relax(row, index(x + 1, erased, below, set), cost + glyph, from, Kind::write);
  // Only a one-byte glyph is repeated: rep names its character with %c,
  // and terminals that take the UTF-8 line (tmux 3.3 among them) repeat
  // nothing.
  if (glyph_costs_[static_cast<std::size_t>(x)] == 1 && need_here(x, erased) == x) {
    relax_repeats(row, x, erased, below, set, cost + glyph, from);
  }
  if (x == columns - 1 && !writable_here(columns)) {
    relax_insert_trick(row, x, below, alternate, cost, from);
  }
}

/// Repeats of the glyph just written at x (cost with it, in its set): a
/// repeat ends where the run of its glyph does, or before a cell that is
/// right already: stopping inside a stretch to be written never pays.
void Planner::relax_repeats(int row, int x, bool erased, bool below, bool set, std::size_t cost,
                            int from) {
  const int columns = after_.columns;
  const unsigned char cell = cell_here(x);
  for (int end = next_stop(x + 1, erased);
       end <= columns && cell_here(end) == cell && writable_here(end);
       end = next_stop(end + 1, erased)) {
    const bool short_of_last = end == size_.columns - 1;
    if (short_of_last && need_here(end + 1, erased) <= columns) {
      continue;
    }
    const std::size_t tail = repeat_costs_[static_cast<std::size_t>(end - x) + 1];
    if (tail >= unavailable) {
      break;
    }
    if (short_of_last) {
      relax_done(done_index(columns + 2, below, set), cost + tail, from, Kind::repeat, end - x + 1);
    } else {
      relax(row, index(end + 1, erased, below, set), cost + tail, from, Kind::repeat, end - x + 1);
    }
  }
}

/// The last cell written first one column early, then pushed into place
/// by inserting a blank before it, which the cell before it fills.
void Planner::relax_insert_trick(int row, int x, bool below, bool alternate, std::size_t cost,
                                 int from) {
  const int columns = after_.columns;
  bool trick_set = alternate;
  Path trick = glyph_path(row, columns, trick_set);
  trick.then(terminal_.left(1)).then(terminal_.insert_character());
  trick.then(glyph_path(row, x, trick_set));
  relax_done(done_index(columns, below, trick_set), cost + trick.cost, from, Kind::insert_trick);
}

void Planner::relax_erases(int row, int x, bool erased, bool below, bool alternate,
                           std::size_t cost, int from) {
  if (!erased && need_here(x, erased) == x) {
    for (int end = next_stop(x, erased); end <= after_.columns && cell_here(end) == ' ';
         end = next_stop(end + 1, erased)) {
      const std::size_t erase = erase_costs_[static_cast<std::size_t>(end - x) + 1];
      if (erase >= unavailable) {
        break;
      }
      const int next = need_here(end + 1, erased);
      if (next > after_.columns) {
        relax_done(done_index(x, below, alternate), cost + erase, from, Kind::erase_characters,
                   end - x + 1);
        if (erase_grows_) {
          break;  // a longer erase leaves the row done the same, for no less
        }
      } else {
        for (const int lands : {next, trick_start(next)}) {
          if (lands > x) {
            relax(row, index(lands, erased, below, alternate), cost + erase + along_cost(x, lands),
                  from, Kind::erase_characters, end - x + 1);
          }
        }
      }
    }
  }
  // Erasing to the end of the line pays only where a cell from here on has
  // to be blanked; elsewhere it only undoes cells that are right.
  if (!erased && x <= last_blank_) {
    relax(row, index(x, true, below, alternate), cost + cost_of(terminal_.erase_line_end()), from,
          Kind::erase_line);
  }
  // Erasing below pays only where a row below has a cell to blank.
  if (!below && blanks_below_.at(static_cast<std::size_t>(row))) {
    relax(row, index(x, true, true, alternate), cost + cost_of(terminal_.erase_below()), from,
          Kind::erase_below);
  }
}

void Planner::relax_node(int row, int x, bool erased, bool below, bool alternate) {
  const int at = index(x, erased, below, alternate);
  const std::size_t cost = table_[at].cost;
  if (cost >= unavailable || cost > limits_[below ? 1 : 0] || beaten(x, below, cost) ||
      beaten_past_the_last(x, erased, below, cost)) {
    return;  // not reached, or leading only to ways that pruning drops
  }
  const int columns = after_.columns;
  if (x <= columns && need_here(x, erased) != x) {
    const int next = need_here(x, erased);
    for (const int lands : {next, trick_start(next)}) {
      if (lands > x && lands <= columns) {
        relax(row, index(lands, erased, below, alternate), cost + along_cost(x, lands), at,
              Kind::skip);
      }
    }
  }
  if (need_here(x, erased) > columns) {
    relax_done(done_index(x, below, alternate), cost, at, Kind::done);
  }
  if (x <= columns) {
    relax_writes(row, x, erased, below, alternate, cost, at);
    relax_erases(row, x, erased, below, alternate, cost, at);
  }
}

Cursor Planner::cursor_after_row(int row, int column) const {
  if (column == after_.columns + 2) {
    return {row, after_.columns, true, true, false};  // a repeat that may leave it waiting
  }
  if (column <= after_.columns) {
    return {row, column, false, true};
  }
  if (column <= size_.columns) {
    return {row, column, false, true};  // the terminal goes on past the grid
  }
  if (!terminal_.auto_margins()) {
    return {row, size_.columns, false, true};
  }
  if (terminal_.wrap_pending()) {
    return {row, size_.columns, true, true, true};
  }
  // Without the wait the cursor goes on to the next row at once, by the
  // entry; emulators that wait all the same are as common: trust neither.
  return {row, size_.columns, false, false, false};
}

/// The done states lie one after the other by column, then below, then
/// the set: the order the frontier keeps them in.
void Planner::collect_leaving(int row) {
  const int first = done_base_;
  const int per_column = 2 << alternate_bits_;
  for (int at = first_done_; at <= last_done_; ++at) {
    const std::size_t cost = table_[at].cost;
    if (cost < unavailable) {
      const int place = (at - first) % per_column;
      const bool alternate = alternate_bits_ != 0 && (place & 1) != 0;
      scratch_.states.push_back({cursor_after_row(row, (at - first) / per_column + 1),
                                 (place >> alternate_bits_) != 0, alternate, cost, row, at, -1});
    }
  }
}

/// The cheapest way to each place, and of those only the ones within
/// slack of the cheapest with the same rows below: any other is beaten by
/// that one and a cursor address. They are kept in the order of their
/// places; of one place the cheapest, then the first, stays.
void Planner::prune(int begin) {
  std::vector<Leaving>& states = scratch_.states;
  const int end = static_cast<int>(states.size());
  std::array<std::size_t, 2> cheapest = {unavailable, unavailable};
  for (int n = begin; n < end; ++n) {
    std::size_t& least = cheapest.at(states[static_cast<std::size_t>(n)].below ? 1 : 0);
    least = std::min(least, states[static_cast<std::size_t>(n)].cost);
  }
  std::vector<Scratch::Ranked>& order = scratch_.order;
  order.clear();
  for (int n = begin; n < end; ++n) {
    const Leaving& state = states[static_cast<std::size_t>(n)];
    if (state.cost <= cheapest.at(state.below ? 1 : 0) + slack_) {
      order.push_back({key_of(state), state.cost, n});
    }
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.place != b.place ? a.place < b.place
           : a.cost != b.cost ? a.cost < b.cost
                              : a.at < b.at;
  });
  const auto same = [](const auto& a, const auto& b) { return a.place == b.place; };
  order.erase(std::unique(order.begin(), order.end(), same), order.end());
  for (const Scratch::Ranked& ranked : order) {
    states.push_back(states[static_cast<std::size_t>(ranked.at)]);
  }
  states.erase(states.begin() + begin, states.begin() + end);
}

const Leaving& Planner::state_of(int row, int n) const {
  const int at = scratch_.frontiers.at(static_cast<std::size_t>(row)).first + n;
  return scratch_.states.at(static_cast<std::size_t>(at));
}

void Planner::start_table(int row) {
  prepare_row(row);
  const std::size_t at = scratch_.nodes_used;
  scratch_.table_at.at(static_cast<std::size_t>(row)) = at;
  // Only the places a step can reach are kept and cleared: past the row's
  // last change most are never reached, and the next row's table starts
  // there.
  cleared_ = std::min(index(furthest_column() + 1, false, false, false), table_size());
  scratch_.nodes_used += static_cast<std::size_t>(cleared_);
  if (scratch_.nodes.size() < scratch_.nodes_used) {
    scratch_.nodes.resize(scratch_.nodes_used);  // grows to the most used, then is reused
  }
  table_ = scratch_.nodes.data() + at;
  std::memset(table_, 0xff, static_cast<std::size_t>(cleared_) * sizeof(Node));
  furthest_ = -1;
  first_done_ = table_size();
  last_done_ = -1;
}

/// Of the row being prepared, the furthest column a step may land on:
/// skips, writes and erases land at most just past the last cell to
/// write; a repeat from it at most just past the run of its glyph; a
/// write through cells that are right runs on to the end of the row
/// within a few columns of it.
int Planner::furthest_column() const {
  int furthest = 1;
  for (const bool erased : {false, true}) {
    int last = after_.columns;
    while (last >= 1 && need_here(last, erased) != last) {
      --last;
    }
    if (last < 1) {
      continue;
    }
    int end = last;
    while (end < after_.columns && cell_here(end + 1) == cell_here(last)) {
      ++end;
    }
    furthest = std::max(furthest, end + 1);
  }
  // Near the end of the row cells are written through to its end.
  constexpr int written_through = 6;
  return furthest + written_through >= after_.columns ? after_.columns + 1 : furthest;
}

/// The row's frontier after the one before: the ways that have nothing
/// to do in it pass through; where every way does, it is the same one.
void Planner::plan_row(int row) {
  const auto [begin, end] = scratch_.frontiers.at(static_cast<std::size_t>(row - 1));
  const auto leaving = static_cast<int>(scratch_.states.size());
  bool planned = false;
  bool entered_below = false;
  for (int n = 0; n < end - begin; ++n) {
    const Leaving state =
        scratch_.states[static_cast<std::size_t>(begin) + static_cast<std::size_t>(n)];
    if (state.below) {
      make_erased_needs(row);
      entered_below = true;
    }
    const int first = next_need(row, 1, state.below);
    if (first > after_.columns) {
      scratch_.states.push_back(
          {state.cursor, state.below, state.alternate, state.cost, -1, -1, n});
      continue;
    }
    if (!planned) {
      start_table(row);
      find_leaders(begin, end);
      planned = true;
    }
    seed_row(row, first, state, n, state.below);
  }
  if (!planned) {
    scratch_.states.resize(static_cast<std::size_t>(leaving));
    scratch_.frontiers.at(static_cast<std::size_t>(row)) = {begin, end};
    return;
  }
  find_limits(row);
  find_next_work(row, entered_below || blanks_below_.at(static_cast<std::size_t>(row)));
  relax_row(row);
  collect_leaving(row);
  prune(leaving);
  scratch_.frontiers.at(static_cast<std::size_t>(row)) = {leaving,
                                                          static_cast<int>(scratch_.states.size())};
}

/// From a place, every cell still to write written in turn, moving over
/// the others: one way through the row, its cost (unavailable: none).
std::size_t Planner::greedy_cost(int x, bool erased, bool alternate) const {
  std::size_t cost = 0;
  while (x <= after_.columns && need_here(x, erased) <= after_.columns) {
    const int next = need_here(x, erased);
    cost += next != x ? along_cost(x, next) : 0;
    if (!writable_here(next) || cost >= unavailable) {
      return unavailable;
    }
    cost += glyph_cost(next, alternate);
    x = next + 1;
  }
  return cost;
}

/// The most a place of the row may cost and still lead to a way out that
/// pruning keeps: the cost of some way out and the slack. The ways costed
/// start where the seeds put the cursor at the first cell to write, then
/// write every cell to write (greedy_cost), after erasing to the end of
/// the line or below where those steps are taken. A place not erased
/// below may still lead to a way that erases below.
void Planner::find_limits(int row) {
  const int first_kept = next_need(row, 1, false);
  const int first_erased = next_need(row, 1, true);
  std::array<std::size_t, 2> most = {unavailable * 4, unavailable * 4};
  greedy_ = {unavailable * 4, unavailable * 4};
  const bool may_erase_below = blanks_below_.at(static_cast<std::size_t>(row));
  for (const bool alternate : {false, true}) {
    if (alternate && !uses_alternate_) {
      break;
    }
    if (first_kept <= after_.columns) {
      const std::size_t seeded = table_[index(first_kept, false, false, alternate)].cost;
      const std::size_t erased = greedy_cost(first_kept, true, alternate);
      const std::size_t kept = greedy_cost(first_kept, false, alternate);
      most[0] = std::min(most[0], seeded + kept);
      greedy_[0] = alternate ? greedy_[0] : seeded + kept;
      if (first_kept <= last_blank_) {
        most[0] = std::min(most[0], seeded + cost_of(terminal_.erase_line_end()) + erased);
      }
      if (may_erase_below) {
        most[1] = std::min(most[1], seeded + cost_of(terminal_.erase_below()) + erased);
      }
    }
    if (first_erased <= after_.columns) {
      const std::size_t seeded = table_[index(first_erased, true, true, alternate)].cost;
      const std::size_t erased = greedy_cost(first_erased, true, alternate);
      most[1] = std::min(most[1], seeded + erased);
      greedy_[1] = alternate ? greedy_[1] : seeded + erased;
    }
  }
  limits_[1] = most[1] + slack_;
  limits_[0] = (may_erase_below ? std::max(most[0], most[1]) : most[0]) + slack_;
}

/// Every place of the row in an order that every step moves forward in
/// (the next cell, then erased after not erased, erased below last).
void Planner::relax_row(int row) {
  for (int x = 1; x <= after_.columns + 1; ++x) {
    // A column none of whose places is reached yet reaches nothing: only
    // steps from its own places could reach them.
    if (index(x, false, false, false) > furthest_) {
      break;  // nothing reached from here on
    }
    const Node* places = table_ + index(x, false, false, false);
    if (std::all_of(places, places + (4 << alternate_bits_),
                    [](const Node& node) { return node.cost >= unavailable; })) {
      continue;
    }
    for (const bool erased : {false, true}) {
      for (const bool below : {false, true}) {
        relax_node(row, x, erased, below, false);
        if (uses_alternate_) {  // never reached where no cell is drawn in it
          relax_node(row, x, erased, below, true);
        }
      }
    }
  }
}

/// Along a row by writing the cells on the way, which are right already;
/// a short way only, outside the alternate set.
Path Planner::through(int row, int from, int to) const {
  constexpr int longest = 6;  // past that a column address is cheaper
  if (to - from > longest) {
    return Path().then(std::string_view());
  }
  Path path;
  for (int column = from; column < to; ++column) {
    const unsigned char cell = blanked(after_.cell(row, column));
    if (terminal_.alternate(cell)) {
      return Path().then(std::string_view());
    }
    path.then(terminal_.glyph(cell));
  }
  return path;
}

/// The cursor to where the grid has it, writing through cells on the way
/// where that is cheaper than moving.
Path Planner::final_move(const Cursor& from) const {
  const int row = after_.cursor_row;
  const int column = after_.cursor_column;
  Path best = move(terminal_, from, row, column);
  if (!from.known) {
    return best;
  }
  Path by_return =
      Path().then(terminal_.carriage_return()).then(vertical(terminal_, from.row, row));
  best = cheaper(best, by_return.then(through(row, 1, column)));
  if (!from.pending && from.column < column) {
    best =
        cheaper(best, vertical(terminal_, from.row, row).then(through(row, from.column, column)));
  }
  return best;
}

/// As along_row's cost, from the kept costs.
std::size_t Planner::along_row_cost(int row, int from, int to) const {
  if (from == to) {
    return 0;
  }
  const auto at = static_cast<std::size_t>(to);
  const std::size_t address =
      costs_
          .address[static_cast<std::size_t>(row) * (static_cast<std::size_t>(after_.columns) + 2) +
                   at];
  const std::size_t best = std::min(column_costs_[at], address);
  if (to > from) {
    return std::min(best, right_costs_[static_cast<std::size_t>(to - from)]);
  }
  const std::size_t by_return = return_cost_ + (to > 1 ? right_costs_[at - 1] : 0);
  return std::min({best, left_costs_[static_cast<std::size_t>(from - to)], by_return});
}

/// As through's cost.
std::size_t Planner::through_cost(int row, int from, int to) const {
  constexpr int longest = 6;
  if (to - from > longest) {
    return unavailable;
  }
  std::size_t cost = 0;
  for (int column = from; column < to; ++column) {
    const unsigned char cell = blanked(after_.cell(row, column));
    if (terminal_.alternate(cell)) {
      return unavailable;
    }
    cost += cost_of(terminal_.glyph(cell));
  }
  return cost;
}

/// As final_move's cost, from the kept costs.
std::size_t Planner::final_move_cost(const Cursor& from) const {
  const int row = after_.cursor_row;
  const int column = after_.cursor_column;
  if (from.known && !from.pending && from.row == row && from.column == column) {
    return 0;
  }
  const std::size_t address =
      costs_
          .address[static_cast<std::size_t>(row) * (static_cast<std::size_t>(after_.columns) + 2) +
                   static_cast<std::size_t>(column)];
  if (!from.known) {
    return address;
  }
  const std::size_t down = vertical_cost(from.row, row);
  std::size_t best = from.pending
                         ? std::min(address, column_costs_[static_cast<std::size_t>(column)] + down)
                         : std::min(address, down + along_row_cost(row, from.column, column));
  best = std::min(best, return_cost_ + down + (column > 1 ? along_row_cost(row, 1, column) : 0));
  best = std::min(best, return_cost_ + down + through_cost(row, 1, column));
  if (!from.pending && from.column < column) {
    best = std::min(best, down + through_cost(row, from.column, column));
  }
  return best;
}

/// As finish_path's cost.
std::size_t Planner::finish_cost(const Leaving& state) const {
  std::size_t cost = state.alternate ? leave_cost_ : 0;
  if (after_.cursor_visible) {
    cost += final_move_cost(state.cursor);
  }
  if (!visibility_known_ || visible_before_ != after_.cursor_visible) {
    cost += (after_.cursor_visible ? terminal_.show_cursor() : terminal_.hide_cursor()).size();
  }
  return cost;
}

Path Planner::finish_path(const Leaving& state) const {
  Path path;
  if (state.alternate) {
    path.then(terminal_.leave_alternate());
  }
  if (after_.cursor_visible) {
    path.then(final_move(state.cursor));
  }
  if (!visibility_known_ || visible_before_ != after_.cursor_visible) {
    const std::string_view change =
        after_.cursor_visible ? terminal_.show_cursor() : terminal_.hide_cursor();
    if (!change.empty()) {  // a terminal that cannot hide the cursor: carry on
      path.then(change);
    }
  }
  return path;
}

/// The way out of the last row that costs least with its finish (of
/// equal ones the first), trying them from the cheapest on: none costing
/// more than the best so far can win.
int Planner::best_end() {
  const auto [begin, end] = scratch_.frontiers.back();
  std::vector<Scratch::Ranked>& order = scratch_.order;
  order.clear();
  for (int n = 0; n < end - begin; ++n) {
    order.push_back({0, state_of(after_.rows, n).cost, n});
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.cost != b.cost ? a.cost < b.cost : a.at < b.at;
  });
  int best = 0;
  std::size_t best_cost = unavailable * 4;
  for (const Scratch::Ranked& ranked : order) {
    if (ranked.cost > best_cost) {
      break;  // finishing never costs less than nothing
    }
    const std::size_t cost = ranked.cost + finish_cost(state_of(after_.rows, ranked.at));
    if (cost < best_cost || (cost == best_cost && ranked.at < best)) {
      best_cost = cost;
      best = ranked.at;
    }
  }
  return best;
}

std::optional<Plan> Planner::plan(const Cursor& start, bool visibility_known, bool visible_before,
                                  std::size_t budget) {
  visibility_known_ = visibility_known;
  visible_before_ = visible_before;
  // A row's table is filled anew where the row is planned; only those
  // are read back.
  const auto rows = static_cast<std::size_t>(after_.rows) + 1;
  scratch_.nodes_used = 0;
  // Room for a table of every row at once: grown row by row, the tables
  // were copied at each doubling, and every copy touched pages anew.
  scratch_.nodes.reserve(rows * static_cast<std::size_t>(table_size()));
  scratch_.table_at.assign(rows, 0);
  scratch_.states.assign(1, Leaving{start, false, false, 0, -1, -1, -1});
  scratch_.frontiers.assign(rows, {0, 1});
  find_needs();
  for (int row = 1; row <= after_.rows; ++row) {
    plan_row(row);
    const auto [begin, end] = scratch_.frontiers[static_cast<std::size_t>(row)];
    std::size_t least = unavailable * 4;
    for (int n = begin; n < end; ++n) {
      least = std::min(least, scratch_.states[static_cast<std::size_t>(n)].cost);
    }
    if (least >= budget) {
      return std::nullopt;
    }
  }
  const int best = best_end();
  Plan plan{rebuild(best), state_of(after_.rows, best).cursor};
  if (after_.cursor_visible) {
    plan.cursor = {after_.cursor_row, after_.cursor_column, false, true};
  }
  return plan;
}

}  // namespace tarvesto::render

namespace tarvesto::render {

namespace {

struct Place {
  int x;
  bool erased;
  bool below;
  bool alternate;
};

Place place_of(int index, int alternate_bits) {
  const bool alternate = alternate_bits != 0 && (index & 1) != 0;
  const int rest = index >> alternate_bits;
  return {(rest >> 2) + 1, (rest & 2) != 0, (rest & 1) != 0, alternate};
}

}  // namespace

Path Planner::step_path(int row, int node_index, const Node& node, bool& alternate) const {
  const Place from = place_of(node.from - places_base_, alternate_bits_);
  // A move's target is the node it reached (a done one: no move).
  const bool moved = node_index >= places_base_;
  const int to = place_of(node_index - places_base_, alternate_bits_).x;
  switch (node.kind) {
    case Kind::write:
      return glyph_path(row, from.x, alternate);
    case Kind::repeat:
      return glyph_path(row, from.x, alternate).then(terminal_.repeat_tail(node.count));
    case Kind::skip:
      return along_row(terminal_, row, from.x, to);
    case Kind::erase_characters: {
      Path path = Path().then(terminal_.erase_characters(node.count));
      return moved ? path.then(along_row(terminal_, row, from.x, to)) : path;
    }
    case Kind::erase_line:
      return Path().then(terminal_.erase_line_end());
    case Kind::erase_below:
      return Path().then(terminal_.erase_below());
    case Kind::insert_trick: {
      Path trick = glyph_path(row, after_.columns, alternate);
      trick.then(terminal_.left(1)).then(terminal_.insert_character());
      return trick.then(glyph_path(row, from.x, alternate));
    }
    case Kind::done:
    case Kind::none:
    case Kind::seed:
      break;
  }
  return {};
}

void Planner::rebuild_row(std::vector<Path>& pieces, int row, int node, int& state) const {
  const Node* table = scratch_.nodes.data() + scratch_.table_at.at(static_cast<std::size_t>(row));
  while (true) {
    const Node& current = table[node];
    if (current.kind == Kind::seed) {
      state = -(current.from + 2);
      const Leaving& entering = state_of(row - 1, state);
      bool alternate = entering.alternate;
      pieces.push_back(seed_path(static_cast<Seed>(current.detail), entering.cursor, row,
                                 current.count, alternate));
      return;
    }
    bool alternate = place_of(current.from - places_base_, alternate_bits_).alternate;
    pieces.push_back(step_path(row, node, current, alternate));
    node = current.from;
  }
}

/// The steps are found from the end back; each is kept as the views of
/// its strings, which stay valid as long as the capabilities, and joined
/// once.
std::string Planner::rebuild(int best) const {
  std::vector<Path>& pieces = scratch_.pieces;
  pieces.clear();
  pieces.push_back(finish_path(state_of(after_.rows, best)));
  int state = best;
  for (int row = after_.rows; row >= 1; --row) {
    if (scratch_.frontiers[static_cast<std::size_t>(row)] ==
        scratch_.frontiers[static_cast<std::size_t>(row) - 1]) {
      continue;  // every way passed through the row
    }
    const Leaving& reached = state_of(row, state);
    if (reached.row < 0) {
      state = reached.previous;
    } else {
      rebuild_row(pieces, row, reached.node, state);
    }
  }
  std::size_t size = 0;
  for (const Path& piece : pieces) {
    for (int part = 0; part < piece.count; ++part) {
      size += piece.parts.at(static_cast<std::size_t>(part)).size();
    }
  }
  std::string update;
  update.reserve(size);
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
    piece->append_to(update);
  }
  return update;
}

}  // namespace tarvesto::render
