#include "poly/table.h"

#include <algorithm>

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

/// Pulls the first stored polynomial above an empty slot down into it.
void pull_down_next(PolynomialTable& table, int empty_slot) {
  for (int source = empty_slot + 1; source <= last_slot; ++source) {
    if (!is_empty(table.slot(source))) {
      copy_slot(table, source, empty_slot);
      clear_slot(table, source);
      table.slot(source).letter = '\0';  // it now belongs to empty_slot
      return;
    }
  }
}

}  // namespace

bool is_empty(const Slot& slot) { return slot.degree == 0 && slot.at_power(0) == 0; }

int true_degree(const Slot& slot) {
  int power = slot.degree;
  while (power >= 0 && slot.at_power(power) == 0) {
    --power;
  }
  return power;
}

void set_polynomial(Slot& slot, const Slot& value) {
  slot.degree = value.degree;
  slot.coefficients = value.coefficients;
}

void clear_slot(PolynomialTable& table, int slot) {
  Slot& target = table.slot(slot);
  target.degree = 0;
  target.at_power(0) = 0;
}

void copy_slot(PolynomialTable& table, int source, int destination) {
  if (source == destination) {
    return;  // freeing the letter first would leave it both held and free
  }
  const Slot& from = table.slot(source);
  Slot& to = table.slot(destination);
  to.degree = from.degree;
  free_letter(table, to);
  to.letter = destination == work_slot ? '\0' : from.letter;
  for (int power = to.degree; power >= 0; --power) {
    to.at_power(power) = from.at_power(power);
  }
}

void condense_table(PolynomialTable& table) {
  clear_slot(table, work_slot);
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
