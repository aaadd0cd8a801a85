/*
 * Builds a table directly from letters and coefficient lists, filling the slots from 1 on and
 * taking the used letters out of the pool.
 */
#include "condensed_table.h"

#include <cstddef>

namespace tarvesto {

PolynomialTable make_table(const std::vector<std::pair<char, std::vector<Real>>>& lines) {
  PolynomialTable table;
  int number = 1;
  for (const auto& [letter, leading_first] : lines) {
    Slot& slot = table.slot(number++);
    slot.polynomial.degree = static_cast<int>(leading_first.size()) - 1;
    for (int power = slot.polynomial.degree; power >= 0; --power) {
      // For {1, 2} the degree is 1: power 1 gets 1 and power 0 gets 2.
      slot.polynomial.at_power(power) =
          leading_first[static_cast<std::size_t>(slot.polynomial.degree - power)];
    }
    slot.letter = letter;
    table.letter_pool.erase(table.letter_pool.find(letter), 1);
  }
  return table;
}

}  // namespace tarvesto
