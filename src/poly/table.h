// The polynomial table: eleven slots and the pool of free letters.
//
// Slot 0 is the work slot, where the arithmetic commands build a result; it
// never holds a letter. Slots 1 to 10 hold the user's polynomials. In every
// slot the coefficient of x^p is at index 8 - p, so index 8 is the constant
// term and index 8 - degree the leading coefficient; entries below that
// index are leftovers that no reader may use. Degrees are never lowered: a
// leading coefficient may be 0. A slot is empty when its degree is 0 and its
// constant is exactly 0 (a negative zero counts as 0).
//
// After condense_table the work slot is empty, the stored polynomials stand
// in slots 1 to n in their old order, each with a letter, no two letters are
// the same, and the pool holds exactly the letters that no slot holds.
#pragma once

#include <array>
#include <string>

#include "console/real.h"

namespace tarvesto {

inline constexpr int work_slot = 0;
inline constexpr int last_slot = 10;
inline constexpr int max_degree = 8;
inline constexpr int coefficient_count = max_degree + 1;
inline constexpr const char* all_letters = "fghjklmnpq";

struct Slot {
  /// The degree as entered or computed, 0 to 8; a division's remainder by a
  /// constant, which is never stored, has -1 and no terms.
  int degree = 0;
  /// The coefficient of x^p at index 8 - p.
  std::array<Real, coefficient_count> coefficients{};
  /// The polynomial's name, or '\0' while it has none.
  char letter = '\0';

  /// The coefficient of x^power (0 to 8).
  [[nodiscard]] Real& at_power(int power) { return coefficients.at(max_degree - power); }
  [[nodiscard]] Real at_power(int power) const { return coefficients.at(max_degree - power); }
};

struct PolynomialTable {
  std::array<Slot, last_slot + 1> slots{};
  /// The letters that no slot holds; taken letters leave it, freed ones are
  /// appended.
  std::string letter_pool = all_letters;

  [[nodiscard]] Slot& slot(int number) { return slots.at(number); }
  [[nodiscard]] const Slot& slot(int number) const { return slots.at(number); }
};

/// Degree 0 and a constant of exactly 0.
[[nodiscard]] bool is_empty(const Slot& slot);

/// The highest power whose coefficient is not 0, or -1 when there is none:
/// the degree that stored leading zeros hide.
[[nodiscard]] int true_degree(const Slot& slot);

/// Gives the slot the polynomial of a value (its degree and coefficients);
/// the slot's letter stays.
void set_polynomial(Slot& slot, const Slot& value);

/// Makes the slot empty; its letter and the unused coefficients stay.
void clear_slot(PolynomialTable& table, int slot);

/// Gives the destination the source's polynomial and, unless it is the work
/// slot, its letter; the destination's old letter returns to the pool.
void copy_slot(PolynomialTable& table, int source, int destination);

/// Clears the work slot, packs the stored polynomials into slots 1, 2, 3 ...
/// in their order, frees the letters of erased ones and names new ones with
/// the smallest free letter.
void condense_table(PolynomialTable& table);

}  // namespace tarvesto
