// What the terminal can show of the code page beyond ASCII, for a page that
// draws with it and must choose plain characters where it cannot.
//
// The renderer sends a cell that the terminal cannot show as a stand-in
// ("-" for a line, "?" for most others); a drawing that knows beforehand
// draws with plain characters of its own instead.
#pragma once

namespace tarvesto {

struct CellRepertoire {
  /// The half blocks 220 and 223 and the full block 219 show as themselves.
  bool half_blocks = true;
  /// The lines 196 and 179 and their crossing 197 show as lines.
  bool line_drawing = true;

  friend bool operator==(const CellRepertoire&, const CellRepertoire&) = default;
};

}  // namespace tarvesto
