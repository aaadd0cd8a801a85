/*
 * Steps through whole tables held in two deques whose inner ends, the back of undo_ and the front
 * of redo_, are the neighbours of the caller's table. A step takes the level at one inner end,
 * swaps its table with the caller's and puts the old one at the other. The total therefore stays
 * the same, and only record and assign have to enforce the limit.
 */
#include "poly/table_history.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace tarvesto {

namespace {

/// The bytes of an 80-bit value that hold it; the rest is padding.
constexpr std::size_t value_bytes = 10;

bool same_bits(Real first, Real second) { return std::memcmp(&first, &second, value_bytes) == 0; }

}  // namespace

bool is_same_polynomial(const Polynomial& first, const Polynomial& second) {
  if (first.degree != second.degree) {
    return false;
  }
  for (int power = 0; power <= first.degree; ++power) {
    if (!same_bits(first.at_power(power), second.at_power(power))) {
      return false;
    }
  }
  return true;
}

bool is_change_command(char command) {
  return command != '\0' && std::string_view("=+-*/d").find(command) != std::string_view::npos;
}

void TableHistory::record(const PolynomialTable& before, ChangeCommand command) {
  redo_.clear();
  undo_.push_back({before, command});
  keep_within_limit();
}

std::optional<HistoryStep> TableHistory::undo(PolynomialTable& table) {
  if (undo_.empty()) {
    return std::nullopt;
  }
  HistoryLevel level = std::move(undo_.back());
  undo_.pop_back();
  // The step copies both tables, so it has to be built before the next line moves them away.
  HistoryStep step{level.command, level.table, table};
  redo_.push_front({std::exchange(table, std::move(level.table)), level.command});
  return step;
}

std::optional<HistoryStep> TableHistory::redo(PolynomialTable& table) {
  if (redo_.empty()) {
    return std::nullopt;
  }
  HistoryLevel level = std::move(redo_.front());
  redo_.pop_front();
  // Mirrors undo: here the caller's table is the one before the change.
  HistoryStep step{level.command, table, level.table};
  undo_.push_back({std::exchange(table, std::move(level.table)), level.command});
  return step;
}

void TableHistory::assign(HistoryLevels undo_levels, HistoryLevels redo_levels) {
  undo_ = std::move(undo_levels);
  redo_ = std::move(redo_levels);
  keep_within_limit();
}

bool TableHistory::drop_oldest() {
  if (!undo_.empty()) {
    undo_.pop_front();
    return true;
  }
  if (!redo_.empty()) {
    redo_.pop_back();
    return true;
  }
  return false;
}

void TableHistory::keep_within_limit() {
  // A size above the limit means some level exists, so each pass removes one and the loop ends.
  // With a limit of 100, 98 undo and 5 redo levels become 95 and 5.
  while (size() > level_limit_) {
    drop_oldest();
  }
}

bool is_same_table(const PolynomialTable& first, const PolynomialTable& second) {
  for (int number = 0; number <= last_slot; ++number) {
    const Slot& one = first.slot(number);
    const Slot& other = second.slot(number);
    if (one.letter != other.letter || !is_same_polynomial(one.polynomial, other.polynomial)) {
      return false;
    }
  }
  return true;
}

}  // namespace tarvesto
