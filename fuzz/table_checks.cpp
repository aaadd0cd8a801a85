/*
 * Judges a table and gathers its faults as lines of text rather than stopping at the first. The
 * count of stored polynomials is taken once, up to the first gap, and the finite, packing and
 * letter checks rely on it to split stored slots from empty ones. The order check needs two tables
 * and compares only the letters they share, so a polynomial that was added or removed does not
 * count as a change of order.
 */
#include "table_checks.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tarvesto::fuzz {

namespace {

/// The number of stored polynomials, counted from slot 1 up to the first
/// empty slot.
int count_packed(const PolynomialTable& table) {
  int count = 0;
  // The bound is tested first, so a full table ends the loop at last_slot without asking for a
  // slot past it.
  while (count < last_slot && !is_empty(table.slot(count + 1))) {
    ++count;
  }
  return count;
}

std::string slot_name(int slot) { return "slot " + std::to_string(slot); }

void check_work_slot(const PolynomialTable& table, std::vector<std::string>& faults) {
  if (!is_empty(table.slot(work_slot))) {
    faults.push_back("the work slot is not empty");
  }
  if (table.slot(work_slot).letter != '\0') {
    faults.push_back("the work slot holds a letter");
  }
}

void check_degrees(const PolynomialTable& table, std::vector<std::string>& faults) {
  for (int slot = 0; slot <= last_slot; ++slot) {
    const int degree = table.slot(slot).polynomial.degree;
    if (degree < 0 || degree > max_degree) {
      faults.push_back(slot_name(slot) + " has degree " + std::to_string(degree));
    }
  }
}

/// A stored coefficient that is not finite came from an overflow that got
/// past the range test.
void check_finite(const PolynomialTable& table, int stored, std::vector<std::string>& faults) {
  for (int slot = 1; slot <= stored; ++slot) {
    const tarvesto::Polynomial& held = table.slot(slot).polynomial;
    // check_degrees only reports a bad degree and the checks go on, so the degree is clamped here
    // to keep at_power within 0 to max_degree.
    for (int power = std::clamp(held.degree, 0, max_degree); power >= 0; --power) {
      if (!std::isfinite(held.at_power(power))) {
        faults.push_back(slot_name(slot) + " holds a coefficient of x^" + std::to_string(power) +
                         " that is not finite");
      }
    }
  }
}

void check_packing(const PolynomialTable& table, int stored, std::vector<std::string>& faults) {
  // Slot stored + 1 is empty by the way it was counted, so only later slots can be out of place:
  // with slots 1, 2 and 4 filled, stored is 2 and slot 4 is reported above the empty slot 3.
  for (int slot = stored + 1; slot <= last_slot; ++slot) {
    if (!is_empty(table.slot(slot))) {
      faults.push_back(slot_name(slot) + " is stored above the empty " + slot_name(stored + 1));
    }
    if (table.slot(slot).letter != '\0') {
      faults.push_back("the empty " + slot_name(slot) + " holds a letter");
    }
  }
}

/// Every letter of the alphabet held exactly once, by a stored slot or by
/// the pool.
void check_letters(const PolynomialTable& table, int stored, std::vector<std::string>& faults) {
  const std::string_view alphabet = all_letters;
  std::string held = table.letter_pool;
  for (int slot = 1; slot <= stored; ++slot) {
    const char letter = table.slot(slot).letter;
    if (letter == '\0') {
      faults.push_back("the stored " + slot_name(slot) + " has no letter");
    } else if (alphabet.find(letter) == std::string_view::npos) {
      faults.push_back(slot_name(slot) + " holds the letter code " + std::to_string(letter));
    }
    // A missing or foreign letter is added too, so that the size test at the end counts it.
    held.push_back(letter);
  }
  for (const char letter : alphabet) {
    const auto times = std::count(held.begin(), held.end(), letter);
    if (times != 1) {
      faults.push_back(std::string("the letter ") + letter + " is held " + std::to_string(times) +
                       " times by the slots and the pool together");
    }
  }
  // Catches what the loop over the alphabet cannot see: a pool with all ten letters and an extra z
  // passes that loop, but the size is 11.
  if (held.size() != alphabet.size()) {
    faults.push_back("the slots and the pool hold " + std::to_string(held.size()) + " letters");
  }
}

/// The letters of the stored slots that the other table shows as well.
std::string shared_letters(const PolynomialTable& table, const PolynomialTable& other) {
  // The letters come out in this table's slot order, so calling this both ways round exposes a
  // swap: f g h before and h g after give "gh" against "hg".
  std::string letters;
  const int other_count = count_packed(other);
  for (int slot = 1; slot <= count_packed(table); ++slot) {
    const char letter = table.slot(slot).letter;
    for (int look = 1; look <= other_count; ++look) {
      if (letter != '\0' && other.slot(look).letter == letter) {
        letters.push_back(letter);
      }
    }
  }
  return letters;
}

}  // namespace

std::vector<std::string> find_table_faults(const PolynomialTable& table) {
  std::vector<std::string> faults;
  const int stored = count_packed(table);
  check_work_slot(table, faults);
  check_degrees(table, faults);
  check_finite(table, stored, faults);
  check_packing(table, stored, faults);
  check_letters(table, stored, faults);
  return faults;
}

std::vector<std::string> find_order_faults(const PolynomialTable& before,
                                           const PolynomialTable& after) {
  const std::string old_order = shared_letters(before, after);
  const std::string new_order = shared_letters(after, before);
  if (old_order == new_order) {
    return {};
  }
  return {"the stored polynomials changed order: " + old_order + " became " + new_order};
}

}  // namespace tarvesto::fuzz
