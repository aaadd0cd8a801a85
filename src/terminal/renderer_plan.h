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
#include <vector>

#include "terminal/renderer.h"
#include "terminal/renderer_path.h"
#include "terminal/terminal_size.h"

namespace tarvesto::render {

/// The result of planning: its bytes and where they leave the cursor.
struct Plan {
  std::string bytes;
  Cursor cursor;
};

class Planner {
 public:
  struct Scratch;

  /// The terminal's size: writing its last column wraps, and writing the
  /// last cell of its last row may scroll. The scratch's storage is
  /// reused by every planner given it, one after the other.
  Planner(const Grid& before, const Grid& after, const TerminalCapabilities& terminal,
          TerminalSize size, Scratch& scratch);

  /// The cheapest update from a cursor, the cursor's visibility
  /// included (sent whenever it is not known); nothing as soon as every
  /// way costs budget bytes or more (costs only grow from row to row).
  std::optional<Plan> plan(const Cursor& start, bool visibility_known, bool visible_before,
                           std::size_t budget = unavailable * 4);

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

  struct Node {
    std::size_t cost = unavailable;
    int from = -1;
    Kind kind = Kind::none;
    std::uint8_t detail = 0;
    std::uint16_t count = 0;
  };
  struct Leaving {
    Cursor cursor;
    bool below = false;
    bool alternate = false;
    std::size_t cost = 0;
    /// The row whose table holds the way here (-1: passed through).
    int row = -1;
    int node = -1;
    /// The state of the frontier before, when passed through or seeded.
    int previous = -1;
  };
  /// The tables a plan fills, kept from one plan to the next so that
  /// their storage is made once.
  struct Scratch {
    std::vector<std::vector<Node>> tables;
    std::vector<int> next_needs;
    std::vector<bool> blanks_below;
    std::vector<std::size_t> glyph_costs;
    std::vector<bool> alternates;
    std::array<std::vector<int>, 2> stops;
    std::vector<unsigned char> cells;
    /// The grid whose erased needs next_needs holds, once made.
    const Grid* erased_needs_of = nullptr;
    bool erased_needs_made = false;
  };

 private:
  [[nodiscard]] int index(int x, bool erased, bool below, bool alternate) const;
  [[nodiscard]] int done_index(int column, bool below, bool alternate) const;
  void find_needs();
  bool find_row_needs(const unsigned char* shown, const unsigned char* wanted, int* kept) const;
  void find_blanks_below();
  void prepare_row(int row);
  /// Of the row being prepared.
  void find_stops();
  [[nodiscard]] int next_stop(int column, bool erased) const;
  [[nodiscard]] std::size_t glyph_cost(int column, bool& alternate) const;
  [[nodiscard]] std::size_t along_cost(int from, int to) const;
  [[nodiscard]] std::size_t vertical_cost(int from_row, int to_row) const;
  [[nodiscard]] std::size_t seed_cost(Seed seed, const Cursor& from, int row, int x,
                                      bool& alternate) const;
  [[nodiscard]] bool needs(int row, int column, bool erased) const;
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
  [[nodiscard]] int trick_start(int need) const;
  void seed_row(int row, int first, const Leaving& state, int state_index, bool below);
  void seed_from(int row, int first, const Leaving& state, int state_index, bool below);
  void relax_node(int row, int x, bool erased, bool below, bool alternate);
  void relax_writes(int row, int x, bool erased, bool below, bool alternate, std::size_t cost,
                    int from);
  void relax_insert_trick(int row, int x, bool below, bool alternate, std::size_t cost, int from);
  void relax_erases(int row, int x, bool erased, bool below, bool alternate, std::size_t cost,
                    int from);
  std::vector<Leaving> plan_row(int row, const std::vector<Leaving>& entering);
  void relax_row(int row);
  void collect_leaving(int row, std::vector<Leaving>& leaving) const;
  [[nodiscard]] Cursor cursor_after_row(int row, int column) const;
  [[nodiscard]] Path through(int row, int from, int to) const;
  [[nodiscard]] Path final_move(const Cursor& from) const;
  [[nodiscard]] Path finish_path(const Leaving& state) const;
  [[nodiscard]] std::string rebuild(std::size_t best) const;
  void rebuild_row(std::vector<std::string>& pieces, int row, int node, int& state) const;

  const Grid& before_;
  const Grid& after_;
  const TerminalCapabilities& terminal_;
  TerminalSize size_;
  bool visibility_known_ = false;
  bool visible_before_ = false;
  std::size_t slack_;
  /// Whether any cell is drawn in the alternate character set.
  bool uses_alternate_ = false;
  /// Per row, its nodes: in-row states, then the states with the row done.
  std::vector<std::vector<Node>>& tables_;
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
  std::vector<std::size_t>& glyph_costs_;
  /// Of the row being planned: its node table, its cells that need
  /// writing (not erased, erased), its cells blanked, the column that
  /// cannot be written (-1: none).
  Node* table_ = nullptr;
  std::array<const int*, 2> row_needs_{};
  std::vector<unsigned char>& row_cells_;
  int unwritable_ = -1;
  /// Of the scratch: the grid whose erased needs are made, and whether they are.
  const Grid*& erased_needs_of_;
  bool& erased_needs_made_;
  std::size_t return_cost_ = unavailable;
  std::vector<bool>& alternates_;
  /// Of the row being planned, erased or not: the first place from each
  /// column on where a repeat or an erase may end.
  std::array<std::vector<int>, 2>& stops_;
  /// Of the row being planned, the last cell that has to be blanked (0: none).
  int last_blank_ = 0;
  std::size_t enter_cost_ = unavailable;
  std::size_t leave_cost_ = unavailable;
  std::vector<std::vector<Leaving>> frontiers_;
};

}  // namespace tarvesto::render
