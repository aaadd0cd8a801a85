/*
 * Tries a one-character answer as a slot's letter first and reads whatever names no slot as a
 * number.
 */
#include "poly/slot_answer.h"

#include <string>

#include "console/number_text.h"

namespace tarvesto {

std::optional<int> slot_named(const PolynomialTable& table, char letter) {
  // ASCII alone, whatever the locale: the letters are f to q.
  const char lower =
      letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
  for (int slot = 1; slot <= last_slot; ++slot) {
    const Slot& candidate = table.slot(slot);
    // A slot emptied by clear_slot keeps its letter until condense_table runs, so the letter alone
    // does not prove that a polynomial is there.
    if (candidate.letter != '\0' && candidate.letter == lower && !is_empty(candidate)) {
      return slot;
    }
  }
  return std::nullopt;
}

std::optional<Real> read_slot_answer(Console& console, const PolynomialTable& table,
                                     std::string_view prompt, bool keep_line) {
  const std::optional<std::string> answer = console.read_line(prompt, keep_line);
  if (!answer) {
    return std::nullopt;
  }
  // With g in slot 2, "G" gives 2; "7" is one character too but matches no letter and goes on to
  // text_to_number.
  if (answer->size() == 1) {
    if (const std::optional<int> slot = slot_named(table, answer->front())) {
      return static_cast<Real>(*slot);
    }
  }
  return text_to_number(*answer);
}

}  // namespace tarvesto
