// Numbers typed in answer to a prompt, and numbers written on their own.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/real.h"

namespace tarvesto {

/// Asks with the prompt and reads the typed line as a number. Never refuses:
/// an answer that does not start with a number gives 0. Nothing when Esc on
/// an empty answer withdrew the question.
std::optional<Real> read_number(Console& console, std::string_view prompt, bool keep_line = false);

/// Writes the number's text and one blank, as one piece.
void write_number(Console& console, Real value);

}  // namespace tarvesto
