// The "c" command: a polynomial copied out at full precision.
//
// One operand question, then a page of its own rows: a header on row 19,
// the coefficient list from row 20 (the table file's form, each
// coefficient with its comma one piece, so no number is split between
// rows), the polynomial in x below it (a term one piece, as the display
// writes it), whether the list went to the clipboard, and "Press any key".
// A page too long to end by row 25 from row 19 starts as much higher as it
// needs, over what stood there; the rows it takes are blanked first. Its
// pause keeps its key, as the pause after a result out of range does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "poly/polynomial.h"
#include "poly/table.h"

namespace tarvesto {

/// The message when the list went to the clipboard.
inline constexpr std::string_view copied_notice = "Copied to the clipboard";
/// The message when there is no clipboard to take it.
inline constexpr std::string_view select_notice =
    "This terminal takes no clipboard text: select the text above to copy it";

/// The page's lines, each its pieces (one write each), from the header to
/// "Press any key".
[[nodiscard]] std::vector<std::vector<std::string>> copy_page_lines(const Polynomial& polynomial,
                                                                    bool copied);

/// The row the page starts on: 19, or higher where its lines would
/// otherwise run past row 25.
[[nodiscard]] int copy_page_row(const std::vector<std::vector<std::string>>& lines);

std::optional<Key> copy_command(Console& console, PolynomialTable& table);

}  // namespace tarvesto
