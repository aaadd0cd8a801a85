// The dialogue that the four arithmetic commands share: two operand slots
// asked on rows 16 and 17, a result shown from row 19, and a store prompt
// that is asked again until its answer lies in 0 to 10.
//
// An operand answer outside 0 to 10 selects the work slot, and the work slot
// named as an operand, in either place, is the zero polynomial of degree 0.
// Operands are read from the table as values and the result is handed to the
// display and the store as a value; the table changes only when a result is
// stored. A result with a coefficient that is not finite never reaches the
// table or the screen. A store answer of 0 (also an empty or non-numeric one) discards the
// result; one above 0 stores into the slot it rounds to, halves to even.
// Every question also takes the letter that a stored polynomial's row
// shows, for its slot (poly/slot_answer.h). Esc on an empty answer ends the
// command: at an operand question nothing is computed, at a store question
// the result is discarded as an empty answer discards it.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/real.h"
#include "poly/polynomial.h"
#include "poly/table.h"

namespace tarvesto {

/// The slots that the two operand answers select, each 0 to 10.
struct OperandSlots {
  /// The slot named at the first prompt.
  int first = work_slot;
  /// The slot named at the second prompt.
  int second = work_slot;
};

/// Where a store prompt stands and what is written above it each time.
struct StorePrompt {
  /// The question, ending in two blanks.
  std::string_view text;
  /// The row it is asked on, from column 1.
  int row = 0;
  /// Written at column 1 of the row above before each asking, unless empty.
  std::string_view notice;
  /// Leave the cursor after the answer instead of ending the line.
  bool keep_line = false;
};

/// The slot an operand answer selects: 0 to 10 rounded, anything else the
/// work slot.
[[nodiscard]] int operand_slot(Real answer);

/// Asks both prompts, on rows 16 and 17, before either answer is used;
/// nothing when Esc withdrew either question.
std::optional<OperandSlots> ask_operand_slots(Console& console, const PolynomialTable& table,
                                              std::string_view first_prompt,
                                              std::string_view second_prompt);

/// Asks one operand prompt on row 16, for a command of one operand: the
/// slot it selects, or nothing when Esc withdrew the question.
[[nodiscard]] std::optional<int> ask_operand_slot(Console& console, const PolynomialTable& table,
                                                  std::string_view prompt);

/// The polynomial a command reads from an operand slot; the work slot gives
/// the zero polynomial of degree 0.
[[nodiscard]] Polynomial operand_polynomial(const PolynomialTable& table, int slot);

/// Whether every coefficient from the degree down is finite.
[[nodiscard]] bool is_in_range(const Polynomial& polynomial);

/// Writes the message on row 19 and "Press any key" on row 20, then waits for
/// a key and returns it, for a pause that hands its key on.
Key show_message_and_wait(Console& console, std::string_view message);

/// The header on row 19 and the result's terms from row 20.
void show_result(Console& console, const Polynomial& result, std::string_view header);

/// The row of the store prompt after a result shown from row 20, by the rule
/// of ops/result_rows.h.
[[nodiscard]] int store_row_below(const Polynomial& result);

/// Asks until the answer lies in 0 to 10, each time on a blanked row, and
/// returns the slot to store into; the work slot means nothing is stored
/// (also after Esc withdrew the question).
[[nodiscard]] int ask_store_slot(Console& console, const PolynomialTable& table,
                                 const StorePrompt& prompt);

/// Asks on the row where to keep the result and copies it into the slot
/// named, or discards it.
void store_result(Console& console, PolynomialTable& table, const Polynomial& result, int row);

/// The end of "+", "-" and "*": shows the result under the header and offers
/// to store it; a result out of range is reported instead and leaves the
/// table as it was.
void offer_result(Console& console, PolynomialTable& table, const Polynomial& result,
                  std::string_view header);

}  // namespace tarvesto
