// The notice that a terminal too small for the screen shows instead.
//
// It names the least size that works first, as "80x24", then the
// terminal's own, so that even a terminal of a few rows shows both, then
// says it in words. It is wrapped at blanks to the terminal's width, so
// that no word is split between rows. Only a word longer than a whole row, on a terminal narrower
// than the notice's longest word, is cut at the row's end and goes on in
// the next row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/terminal_size.h"

namespace tarvesto {

/// The notice for a terminal of that size.
std::string size_notice(TerminalSize size);

/// The text in rows of at most `width` characters (at least 1), broken at
/// blanks; the blank at a break is dropped.
std::vector<std::string> wrap_at_blanks(std::string_view text, int width);

}  // namespace tarvesto
