// What the terminal shows of the screen, and what changed between two frames.
//
// A frame is the screen seen through one view (screen_view.h): the cells of
// the terminal rows that the view fills, terminal row 1 first, and the
// cursor in terminal positions. Only the cells that changed since the last
// frame are handed to the terminal library, so that a key costs in
// proportion to what it changes rather than to the 2,000 cells.
#pragma once

#include <array>
#include <vector>

#include "console/screen.h"
#include "render/screen_view.h"

namespace tarvesto {

struct Frame {
  using Row = std::array<unsigned char, Screen::columns>;

  ScreenView view = ScreenView::none;
  /// The first shown_rows(view) rows hold the cells; the rest stay blank.
  std::array<Row, Screen::rows> rows{};
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = false;

  friend bool operator==(const Frame&, const Frame&) = default;
};

/// The screen as the view shows it.
Frame frame_of(const Screen& screen, ScreenView view);

/// Consecutive cells of one terminal row, columns first to last inclusive.
struct CellRun {
  int row = 1;
  int first_column = 1;
  int last_column = 1;

  friend bool operator==(const CellRun&, const CellRun&) = default;
};

/// The longest runs of cells that differ, row by row and left to right;
/// every cell that the later frame shows when the two views differ.
std::vector<CellRun> changed_cells(const Frame& before, const Frame& after);

}  // namespace tarvesto
