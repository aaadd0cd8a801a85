// The history of changes to the table: what undo and redo step through.
//
// It holds whole tables, each as the main screen showed it (condensed), in
// two lists around the table now shown, which the history does not hold:
// the levels to undo, the oldest first, each the table shown before a
// change together with the command that made the change; and the levels to
// redo, the next one first, each the table that a change made together with
// the command that made it. A change recorded drops every level to redo
// (no branches). The two lists together hold at most the level limit; a
// change past it drops the oldest level to undo (with none to undo, the
// farthest to redo goes, so that the levels left still follow on). Undo and redo trade the
// table shown for the nearest level on their side and put it on the other,
// so that the table shown before each step comes back bit for bit, slots
// and letters alike.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "poly/table.h"

namespace tarvesto {

/// The command key of a change: '=' for a polynomial stored or erased by
/// the replace command, '+', '-', '*', '/' or 'd' for a result stored.
using ChangeCommand = char;

/// Whether the character is a command that changes the table.
[[nodiscard]] bool is_change_command(char command);

/// One level of the history: a table and the command of its change.
struct HistoryLevel {
  /// A condensed table as the main screen showed it.
  PolynomialTable table{};
  /// The command that changed this table into the next one (a level to
  /// undo), or that made this table (a level to redo).
  ChangeCommand command = '=';
};

/// A list of levels. A deque: levels come and go at both ends (the oldest
/// dropped past the limit, a level to redo put in front), and each stays
/// where it was made, never copied as the list grows or shrinks.
using HistoryLevels = std::deque<HistoryLevel>;

/// Where a step of undo or redo went: the command of the change it took
/// back or made again, and the tables on either side of that change.
struct HistoryStep {
  ChangeCommand command = '=';
  /// The table before the change and the one it made.
  PolynomialTable before{};
  PolynomialTable after{};
};

class TableHistory {
 public:
  /// How many levels a history keeps unless told otherwise.
  static constexpr std::size_t default_level_limit = 100;

  TableHistory() = default;
  explicit TableHistory(std::size_t level_limit) : level_limit_(level_limit) {}

  /// Notes that the command changed the table shown from before into
  /// another; the levels to redo go.
  void record(const PolynomialTable& before, ChangeCommand command);
  /// Puts back the table shown before the last change, keeping the one now
  /// shown for redo; nothing, and the table unchanged, at the oldest level.
  std::optional<HistoryStep> undo(PolynomialTable& table);
  /// Makes the change that the last undo took back again; nothing, and the
  /// table unchanged, when no level waits to be redone.
  std::optional<HistoryStep> redo(PolynomialTable& table);

  /// The levels to undo, the oldest first.
  [[nodiscard]] const HistoryLevels& undo_levels() const { return undo_; }
  /// The levels to redo, the next one first.
  [[nodiscard]] const HistoryLevels& redo_levels() const { return redo_; }
  [[nodiscard]] std::size_t level_limit() const { return level_limit_; }
  [[nodiscard]] std::size_t size() const { return undo_.size() + redo_.size(); }
  [[nodiscard]] bool empty() const { return size() == 0; }

  /// Puts the levels in as a reader found them (undo levels oldest first,
  /// redo levels next first); beyond the limit, the oldest undo levels go
  /// first, then the last redo levels.
  void assign(HistoryLevels undo_levels, HistoryLevels redo_levels);
  /// Drops the oldest level to undo, or else the farthest to redo; false
  /// when there is none.
  bool drop_oldest();

 private:
  void keep_within_limit();

  std::size_t level_limit_ = default_level_limit;
  HistoryLevels undo_;
  HistoryLevels redo_;
};

/// Whether two polynomials have the same degree and, up to it, the same
/// coefficients bit for bit (all 80 bits: -0 is not 0).
[[nodiscard]] bool is_same_polynomial(const Polynomial& first, const Polynomial& second);

/// Whether two tables hold the same polynomials bit for bit (degrees and
/// every coefficient's 80 bits, -0 apart from 0) under the same letters in
/// the same slots. The pool's order does not count: it never shows.
[[nodiscard]] bool is_same_table(const PolynomialTable& first, const PolynomialTable& second);

}  // namespace tarvesto
