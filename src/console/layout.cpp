#include "console/layout.h"

#include "console/screen.h"

namespace tarvesto {

namespace {

/// The position a number of cells further on, wrapping after column 80.
Position advanced(Position at, int cells) {
  // Counted from 0 so that division gives the rows: column 79 plus 3 cells is index 81, one row
  // down at column 2.
  const int index = at.column - 1 + cells;
  return {at.row + index / Screen::columns, index % Screen::columns + 1};
}

}  // namespace

Landing place_piece(std::size_t length, Position at) {
  const auto cells = static_cast<int>(length);
  if (cells <= Screen::columns && at.column + cells - 1 > Screen::columns) {
    at = {at.row + 1, 1};
  }
  const Position last = cells == 0 ? at : advanced(at, cells - 1);
  return {at, last, advanced(at, cells)};
}

std::vector<Landing> place_pieces(std::span<const std::string> pieces, Position start) {
  std::vector<Landing> landings;
  landings.reserve(pieces.size());
  for (const std::string& piece : pieces) {
    landings.push_back(place_piece(piece.size(), start));
    start = landings.back().after;
  }
  return landings;
}

// The two below place the pieces one by one as place_pieces does, without
// keeping the landings: every slot row of every main screen asks them.
Position position_after(std::span<const std::string> pieces, Position start) {
  for (const std::string& piece : pieces) {
    start = place_piece(piece.size(), start).after;
  }
  return start;
}

int last_row(std::span<const std::string> pieces, Position start) {
  int row = start.row;
  for (const std::string& piece : pieces) {
    const Landing landing = place_piece(piece.size(), start);
    if (landing.last.row > row && landing.first != landing.after) {
      row = landing.last.row;
    }
    start = landing.after;
  }
  return row;
}

}  // namespace tarvesto
