// The table's text format: what a table file holds.
//
// One line per stored polynomial, in slot order: its letter, one blank and
// its coefficient list, leading coefficient first ("f 1,-2,0,3.5"). Every
// coefficient is written with the fewest digits that read back as the same
// 80-bit value, bit for bit (-0 and subnormals included), and read as the
// nearest 80-bit value. The writer spells every number in the one form
//
//   number = ["-"] digits ["." digits] [("e" | "E") ["+" | "-"] digits]
//   digits = one or more of 0 to 9
//
// and the reader also takes what a hand-written file has and the editor
// takes: a "+" in front, no digits before the point or none after it (".5",
// "-.5", "5." but not "."), and blanks, tabs and carriage returns around
// each number, so around the commas and at the end of a line (which makes
// Windows line ends read). Nothing else: no blank inside a number, no inf
// or nan, no hexadecimal. A number whose value is beyond the largest finite
// one, or not 0 but nearer to 0 than to the smallest subnormal, is out of
// range. The degree is the number of fields less one, as typed: "0,5" is
// degree 1 with a leading 0, and stays so.
//
// Blank lines (nothing, or only blanks, tabs and carriage returns) and lines
// that start with "#" are skipped. Each of the letters f g h j k l m n p q
// names at most one line, so a text holds at most ten polynomials; the
// letter starts the line and one blank follows it. The first polynomial
// line goes to slot 1, the next to slot 2, and each keeps its letter. A
// lone 0 of degree 0 is an empty slot, which the writer leaves out and the
// reader refuses. Lines end with a line feed, the last one optionally; the
// whole text is UTF-8, a byte order mark at its start skipped, and at most
// 1 MiB.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "poly/table.h"

namespace tarvesto {

/// The largest text the reader takes.
inline constexpr std::size_t table_text_limit = std::size_t{1} << 20U;

struct TableTextReading {
  /// The table read; empty when the text is refused.
  PolynomialTable table{};
  /// Why the text is refused, outside text escaped; empty when it is not.
  std::string error{};
  /// The line the error is on, from 1; 0 when it is about the whole text.
  int error_line = 0;

  [[nodiscard]] bool ok() const { return error.empty(); }
};

/// The text of a condensed table: every stored polynomial of slots 1 to 10,
/// one line each, in slot order.
[[nodiscard]] std::string table_to_text(const PolynomialTable& table);

/// The table that a text holds, its letters and slot order as written and
/// the pool holding the other letters; or why it is refused and where.
[[nodiscard]] TableTextReading text_to_table(std::string_view text);

}  // namespace tarvesto
