#include "poly/table.h"

#include <algorithm>
#include <utility>

namespace tarvesto {

namespace {

void free_letter(PolynomialTable& table, Slot& slot) {
  if (slot.letter != '\0') {
    table.letter_pool.push_back(slot.letter);
    slot.letter = '\0';
  }
}

/// Takes the smallest letter out of the pool. The pool always has one when a
/// slot needs it: ten letters for ten user slots.
char take_smallest_letter(std::string& pool) {
  const auto smallest = std::min_element(pool.begin(), pool.end());
  const char letter = *smallest;
  pool.erase(smallest);
  return letter;
}

/// Moves the first stored polynomial above an empty slot down into it, with
/// its letter; the slot it leaves is empty and has none.
void pull_down_next(PolynomialTable& table, int empty_slot) {
  for (int source = empty_slot + 1; source <= last_slot; ++source) {
    if (!is_empty(table.slot(source))) {
      table.slot(empty_slot) = std::exchange(table.slot(source), Slot{});
      return;
    }
  }
}

}  // namespace

bool is_empty(const Slot& slot) { return is_empty(slot.polynomial); }

void clear_slot(PolynomialTable& table, int slot) { table.slot(slot).polynomial = Polynomial{}; }

void copy_slot(PolynomialTable& table, const Polynomial& value, int destination) {
  Slot& to = table.slot(destination);
  to.polynomial = value;
  free_letter(table, to);
}

void condense_table(PolynomialTable& table) {
  for (int number = 1; number <= last_slot; ++number) {
    Slot& slot = table.slot(number);
    if (is_empty(slot)) {
      free_letter(table, slot);
      pull_down_next(table, number);
    }
    if (!is_empty(slot) && slot.letter == '\0') {
      slot.letter = take_smallest_letter(table.letter_pool);
    }
  }
}

}  // namespace tarvesto
