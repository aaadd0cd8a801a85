// Where written pieces of text land on the screen: the one layout rule.
//
// Each piece is one write_text: a piece of at most 80 characters that would
// not fit into the rest of its row starts at column 1 of the next row (the
// fit rule); a longer piece starts where it is. Characters go left to right
// and a character in column 80 sends the next one to column 1 of the next
// row. Rows are counted on past 25 as if the screen were endless, so a
// caller sees how far a text would reach without anything being written or
// scrolled. write_text, the slot rows, the result rows and the division's
// columns all ask this rule; none restates it.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace tarvesto {

/// A cell of the screen, rows and columns counted from 1.
struct Position {
  int row = 1;
  int column = 1;

  bool operator==(const Position&) const = default;
};

/// Where one piece lands.
struct Landing {
  /// The cell of its first character (after the fit rule).
  Position first;
  /// The cell of its last character; the first cell for an empty piece.
  Position last;
  /// Where the cursor stands after it.
  Position after;
};

/// Where a piece of the given length lands when written at the position.
[[nodiscard]] Landing place_piece(std::size_t length, Position at);

/// Where each piece lands when the pieces are written one after the other
/// from the start position; one landing per piece, in order.
[[nodiscard]] std::vector<Landing> place_pieces(std::span<const std::string> pieces,
                                                Position start);

/// The cursor after all the pieces; the start when there are none.
[[nodiscard]] Position position_after(std::span<const std::string> pieces, Position start);

/// The row of the last character written; the start row when nothing is.
[[nodiscard]] int last_row(std::span<const std::string> pieces, Position start);

}  // namespace tarvesto
