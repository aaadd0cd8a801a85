// The renderer's planner: the cheapest bytes from what the terminal shows
// (with its cursor) to the next grid, row by row, without shifting rows.
//
// Between rows the planner keeps every way it found to leave a row (the
// cursor's place, whether everything below is erased, whether the
// alternate set is on) that is not dominated: one costing more than the
// cheapest by a cursor address and a change of set is never kept.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/grid.h"
#include "render/renderer_path.h"
#include "render/terminal_size.h"

namespace tarvesto::render {

/// The result of planning: its bytes and where they leave the cursor.
struct Plan {
  std::string bytes;
  Cursor cursor;
};

enum class Kind : std::uint8_t {
  none,
  write,
  skip,
  repeat,
  erase_characters,
  erase_line,
  erase_below,
  insert_trick,
  done,
  seed
};
enum class Seed : std::uint8_t { absolute, vertical, column, carriage, wrap };

/// A place of a row and the cheapest step found to it. Costs stay far
/// below 2^32: a step that costs `unavailable` or more is never taken
/// further, so a place costing that much counts as not reached. A table
/// is cleared to all bits set: nothing reached.
struct Node {
  std::uint32_t cost;
  /// The place the step came from (a seed: -(entering state + 2)).
  std::int32_t from;
  std::uint16_t count;
  Kind kind;
  std::uint8_t detail;
};

/// A way to leave a row: where it leaves the cursor, what it erased below,
/// the set, its cost.
struct Leaving {
  Cursor cursor;
  bool below = false;
  bool alternate = false;
  std::size_t cost = 0;
  /// The row whose table holds the way here (-1: passed through).
  int row = -1;
  int node = -1;
  /// The state of the frontier before, when passed through.
  int previous = -1;
};

/// What a plan fills, kept from one plan to the next (and by a renderer
/// from one frame to the next) so that its storage is made once.
struct Scratch {
  /// The tables of the rows planned, one after the other, and per row
  /// where its table starts.
  std::vector<Node> nodes;
  std::size_t nodes_used = 0;
  std::vector<std::size_t> table_at;
  std::vector<int> next_needs;
  /// Per row: whether it differs from the row shown, and whether its
  /// erased needs are made (they depend on the next grid alone).
  std::vector<char> changed;
  std::vector<char> erased_made;
  std::vector<bool> blanks_below;
  /// Per row of the next grid (columns + 2 each): its cells blanked, their
  /// glyphs' costs, whether each is in the alternate set; and per row
  /// whether those are made.
  std::vector<unsigned char> cells;
  std::vector<std::size_t> glyph_costs;
  std::vector<char> alternates;
  std::vector<char> glyphs_made;
  std::array<std::vector<int>, 2> stops;
  /// The frontiers one after the other; per row, where its states lie.
  std::vector<Leaving> states;
  std::vector<std::pair<int, int>> frontiers;
  /// Whether a place is dropped once every way out of the row through it
  /// is beaten by a way out found already (off: every place within the
  /// limits is tried, for the tests that hold the two together).
  bool drop_beaten = true;
  /// The pruning's order of states: each one's place, cost and position.
  struct Ranked {
    std::uint64_t place;
    std::size_t cost;
    int at;
  };
  std::vector<Ranked> order;
  /// Of the entering states: which seeds each may make, and per group of
  /// them the cheapest.
  std::vector<unsigned char> leads;
  std::vector<int> leader;
  /// The steps of the plan rebuilt, from the end back.
  std::vector<Path> pieces;

  /// Room for the frontiers of a large update at once: grown by doubling,
  /// each copy touched pages anew on a key.
  Scratch() { states.reserve(most_states); }
  static constexpr std::size_t most_states = 4096;

  /// A new next grid: nothing made for the last one holds.
  void start_frame() {
    erased_made.clear();
    glyphs_made.clear();
  }
};

class Planner {
 public:
  /// The terminal's size: writing its last column wraps, and writing the
  /// last cell of its last row may scroll. The scratch's storage is
  /// reused by every planner given it, one after the other; between plans
  /// for different next grids it is told of the new frame.
  Planner(const Grid& before, const Grid& after, const TerminalCapabilities& terminal,
          TerminalSize size, Scratch& scratch);

  /// The cheapest update from a cursor, the cursor's visibility
  /// included (sent whenever it is not known); nothing as soon as every
  /// way costs budget bytes or more (costs only grow from row to row).
  std::optional<Plan> plan(const Cursor& start, bool visibility_known, bool visible_before,
                           std::size_t budget = unavailable * 4);

 private:
  [[nodiscard]] int index(int x, bool erased, bool below, bool alternate) const;
  [[nodiscard]] int done_index(int column, bool below, bool alternate) const;
  [[nodiscard]] int table_size() const;
  void find_needs();
  void make_erased_needs(int row);
  bool find_row_needs(const unsigned char* shown, const unsigned char* wanted, int* kept) const;
  void find_blanks_below();
  void prepare_row(int row);
  void make_glyphs(int row);
  /// Of the row being prepared.
  void find_stops();
  [[nodiscard]] int next_stop(int column, bool erased) const;
  [[nodiscard]] std::size_t glyph_cost(int column, bool& alternate) const;
  [[nodiscard]] std::size_t along_cost(int from, int to) const;
  [[nodiscard]] std::size_t vertical_cost(int from_row, int to_row) const;
  [[nodiscard]] std::size_t seed_cost(Seed seed, const Cursor& from, int row, int x,
                                      bool& alternate) const;
  [[nodiscard]] int next_need(int row, int column, bool erased) const;
  [[nodiscard]] bool writable(int row, int column) const;
  /// As next_need, writable and the blanked cell, in the row being planned.
  [[nodiscard]] int need_here(int column, bool erased) const {
    return row_needs_[erased ? 1 : 0][column];
  }
  [[nodiscard]] bool writable_here(int column) const { return column != unwritable_; }
  [[nodiscard]] unsigned char cell_here(int column) const {
    return row_cells_[static_cast<std::size_t>(column)];
  }
  [[nodiscard]] Path glyph_path(int row, int column, bool& alternate) const;
  [[nodiscard]] Path seed_path(Seed seed, const Cursor& from, int row, int x,
                               bool& alternate) const;
  [[nodiscard]] Path step_path(int row, int node_index, const Node& node, bool& alternate) const;
  void relax(int row, int target, std::size_t cost, int from, Kind kind, int count = 0,
             int detail = 0);
  void relax_done(int target, std::size_t cost, int from, Kind kind, int count = 0);
  [[nodiscard]] int trick_start(int need) const;
  void seed_row(int row, int first, const Leaving& state, int state_index, bool below);
  void seed_from(int row, int first, const Leaving& state, int state_index, bool below, int leads);
  void find_leaders(int begin, int end);
  void relax_node(int row, int x, bool erased, bool below, bool alternate);
  void relax_writes(int row, int x, bool erased, bool below, bool alternate, std::size_t cost,
                    int from);
  void relax_repeats(int row, int x, bool erased, bool below, bool set, std::size_t cost, int from);
  void relax_insert_trick(int row, int x, bool below, bool alternate, std::size_t cost, int from);
  void relax_erases(int row, int x, bool erased, bool below, bool alternate, std::size_t cost,
                    int from);
  [[nodiscard]] std::size_t greedy_cost(int x, bool erased, bool alternate) const;
  void find_next_work(int row, bool erased_below);
  struct NextWork;
  [[nodiscard]] NextWork next_work_after(int row, bool below);
  [[nodiscard]] std::size_t landing_cost(int below, int column) const;
  void note_way_out(int target, std::size_t cost);
  void note_bound(bool below, int column, std::size_t cost);
  [[nodiscard]] int greedy_end(int x, bool erased) const;
  [[nodiscard]] bool beaten(int x, bool below, std::size_t cost) const;
  template <typename BeatenIn>
  [[nodiscard]] bool every_way_out_beaten(bool below, std::size_t cost, BeatenIn beaten_in) const;
  [[nodiscard]] std::size_t way_on(bool below, int column, std::size_t cost) const;
  [[nodiscard]] bool beaten_past_the_last(int x, bool erased, bool below, std::size_t cost) const;
  void find_limits(int row);
  void plan_row(int row);
  void start_table(int row);
  [[nodiscard]] int furthest_column() const;
  void relax_row(int row);
  void collect_leaving(int row);
  void prune(int begin);
  [[nodiscard]] const Leaving& state_of(int row, int n) const;
  [[nodiscard]] Cursor cursor_after_row(int row, int column) const;
  [[nodiscard]] Path through(int row, int from, int to) const;
  [[nodiscard]] Path final_move(const Cursor& from) const;
  [[nodiscard]] Path finish_path(const Leaving& state) const;
  [[nodiscard]] std::size_t along_row_cost(int row, int from, int to) const;
  [[nodiscard]] std::size_t through_cost(int row, int from, int to) const;
  [[nodiscard]] std::size_t final_move_cost(const Cursor& from) const;
  [[nodiscard]] std::size_t finish_cost(const Leaving& state) const;
  int best_end();
  [[nodiscard]] std::string rebuild(int best) const;
  void rebuild_row(std::vector<Path>& pieces, int row, int node, int& state) const;

  const Grid& before_;
  const Grid& after_;
  const TerminalCapabilities& terminal_;
  TerminalSize size_;
  bool visibility_known_ = false;
  bool visible_before_ = false;
  std::size_t slack_;
  /// Whether any cell is drawn in the alternate character set; where
  /// none is, the tables leave out the places in it (1: kept, 0: left out).
  bool uses_alternate_ = false;
  int alternate_bits_ = 0;
  Scratch& scratch_;
  /// Per row and erased or not, the first cell from each column on that
  /// needs writing (columns + 1: none).
  std::vector<int>& next_needs_;
  /// Per row, whether a row below it has a cell to blank.
  std::vector<bool>& blanks_below_;
  /// The terminal's costs by column, count or row, kept by the terminal.
  const SequenceCosts& costs_;
  const std::vector<std::size_t>& column_costs_;
  const std::vector<std::size_t>& right_costs_;
  const std::vector<std::size_t>& erase_costs_;
  const std::vector<std::size_t>& repeat_costs_;
  const std::vector<std::size_t>& left_costs_;
  const std::vector<std::size_t>& down_costs_;
  const std::vector<std::size_t>& up_costs_;
  const std::vector<std::size_t>& row_costs_;
  /// Of the row being planned, by column: its cursor addresses and glyphs.
  const std::size_t* address_costs_ = nullptr;
  const std::size_t* glyph_costs_ = nullptr;
  /// Of the row being planned: its node table, its cells that need
  /// writing (not erased, erased), its cells blanked, the column that
  /// cannot be written (-1: none).
  Node* table_ = nullptr;
  std::array<const int*, 2> row_needs_{};
  const unsigned char* row_cells_ = nullptr;
  int unwritable_ = -1;
  std::size_t return_cost_ = unavailable;
  const char* alternates_ = nullptr;
  /// Of the row being planned, erased or not: the first place from each
  /// column on where a repeat or an erase may end.
  std::array<std::vector<int>, 2>& stops_;
  /// Of the row being planned, the last cell that has to be blanked (0: none).
  int last_blank_ = 0;
  std::size_t enter_cost_ = unavailable;
  /// Whether erasing more characters never costs less.
  bool erase_grows_ = false;
  std::size_t leave_cost_ = unavailable;
  /// Of the row being planned: the furthest place reached (none past it).
  int furthest_ = -1;
  /// Of the row being planned, not erased below and erased below: the
  /// most a place may cost to be worth going on from.
  std::array<std::size_t, 2> limits_{};
  /// Of the row being planned, not erased below and erased below, outside
  /// the alternate set: the cost of the way that writes every cell to
  /// write in turn from where the seeds put the cursor (the row's first).
  std::array<std::size_t, 2> greedy_{};
  /// Of the row being planned and its ways out erased below or not: the
  /// next row with a cell to write (0: none), its first such cell, the
  /// move down to it where a way out waiting to wrap may go on into it,
  /// and the first column whose places the bound applies to.
  struct NextWork {
    int row = 0;
    int first = 1;
    std::size_t down = 0;
    int from = 1;
  };
  std::array<NextWork, 2> next_work_{};
  /// Of the row being planned, erased below or not: the least cost of a
  /// way out found or sure to be found, with its move on to the next row's
  /// first cell to write (or with the finish) and that move down.
  std::array<std::size_t, 2> beating_{};
  /// Of the row being planned, erased below or not, over the ways out
  /// found (in a column of the grid): the least cost, and the least with
  /// the move on or the finish.
  std::array<std::size_t, 2> found_cost_{};
  std::array<std::size_t, 2> found_on_{};
  bool drop_beaten_ = false;
  int row_ = 0;
  /// Of the row being planned: the first and the last done place reached.
  int first_done_ = 0;
  int last_done_ = -1;
  /// Where the done places start (first), and the places after them.
  int done_base_ = 0;
  int places_base_ = 0;
  /// Of the row being planned: the places before this one are cleared
  /// (no step reaches one past them).
  int cleared_ = 0;
};

}  // namespace tarvesto::render
