// The polynomial table: ten slots for the user's polynomials, each a
// polynomial with its letter, and the pool of free letters.
//
// Slots 1 to 10 hold the user's polynomials; the number 0 names the work
// slot, which reads as the zero polynomial and never holds a letter or a
// result (a command hands its result on as a value). A slot is empty when
// its polynomial is. The only writers are the replace command (a slot's
// polynomial, its letter kept), the store of a result (copy_slot: the value,
// the slot's old letter freed) and condense_table.
//
// After condense_table the stored polynomials stand in slots 1 to n in their
// old order, each with a letter, the slots above are empty without letters,
// no two slots hold the same letter at any time, and the pool holds exactly
// the letters that no slot holds.
#pragma once

#include <array>
#include <string>

#include "poly/polynomial.h"

namespace tarvesto {

inline constexpr int work_slot = 0;
inline constexpr int last_slot = 10;
inline constexpr const char* all_letters = "fghjklmnpq";

/// One entry of the table: a polynomial and its name.
struct Slot {
  /// What the slot holds; the zero polynomial when it is empty.
  Polynomial polynomial;
  /// The polynomial's name, or '\0' while it has none.
  char letter = '\0';
};

struct PolynomialTable {
  /// Index 0, the work slot, stays empty; slots 1 to 10 are the user's.
  std::array<Slot, last_slot + 1> slots{};
  /// The letters that no slot holds; taken letters leave it, freed ones are
  /// appended.
  std::string letter_pool = all_letters;

  [[nodiscard]] Slot& slot(int number) { return slots.at(number); }
  [[nodiscard]] const Slot& slot(int number) const { return slots.at(number); }
};

/// Whether the slot's polynomial is empty.
[[nodiscard]] bool is_empty(const Slot& slot);

/// Makes the slot empty; its letter stays.
void clear_slot(PolynomialTable& table, int slot);

/// Gives the user slot (1 to 10) the polynomial value; its old letter returns
/// to the pool, so that it is named anew by the next condense_table.
void copy_slot(PolynomialTable& table, const Polynomial& value, int destination);

/// Packs the stored polynomials into slots 1, 2, 3 ... in their order, each
/// moved with its letter, frees the letters of erased ones and names new
/// ones with the smallest free letter.
void condense_table(PolynomialTable& table);

}  // namespace tarvesto
