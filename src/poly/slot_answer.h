// The answer to a question that asks for a slot: its number, or the letter
// that the slot's row shows.
//
// One letter alone, lower or upper case, that names a stored polynomial
// answers as the number of the slot that holds it. Every other answer, a
// letter that names nothing included, is read as a number, as read_number
// reads it, so the question's own range rules then apply.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/real.h"
#include "poly/table.h"

namespace tarvesto {

/// The slot 1 to 10 whose stored polynomial the letter names, either case.
[[nodiscard]] std::optional<int> slot_named(const PolynomialTable& table, char letter);

/// Asks with the prompt and returns the answer as a slot number; nothing
/// when Esc on an empty answer withdrew the question.
std::optional<Real> read_slot_answer(Console& console, const PolynomialTable& table,
                                     std::string_view prompt, bool keep_line = false);

}  // namespace tarvesto
