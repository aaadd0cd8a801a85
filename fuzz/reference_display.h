// How a polynomial looks on the screen, written a second time for the
// fuzzer: its pieces and where the console's fit rule puts them.
//
// Terms run from the degree down, zero coefficients skipped; a unit
// coefficient before x shows only its sign; a coefficient text keeps five
// characters after its point (in exponent form only the mantissa is cut);
// every term but the leading one is a blank and then its sign, a blank and
// its digits. The blank is one piece and the term with its "x", "^" and
// exponent another. A piece of at most 80 characters that would pass column
// 80 starts on the next row; characters wrap after column 80.
#pragma once

#include <string>
#include <vector>

#include "reference_polynomial.h"

namespace tarvesto::fuzz::reference {

/// The pieces of the polynomial's terms, in the order they are written.
std::vector<std::string> term_pieces(const Polynomial& polynomial);

/// The pieces joined: the polynomial as one line of text.
std::string joined(const std::vector<std::string>& pieces);

/// Rows that pieces fill when written from a position on a blank screen.
struct LaidOut {
  /// The rows from the start row on, right-trimmed, the last one written
  /// included (also when the cursor ended at column 1 of the row after it).
  std::vector<std::string> rows;
  /// Where the cursor stands afterwards.
  int end_row = 0;
  int end_column = 0;
};

LaidOut lay_out(const std::vector<std::string>& pieces, int row, int column);

}  // namespace tarvesto::fuzz::reference
