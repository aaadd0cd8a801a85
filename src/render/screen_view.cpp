/*
 * Maps between terminal rows and screen rows by plain arithmetic; the view that choose_view picks
 * is what the other functions take to decide whether rows shift by one.
 */
#include "render/screen_view.h"

#include "console/screen.h"

namespace tarvesto {

namespace {

/// The row that a 24-row terminal leaves out.
constexpr int left_out_row = 2;

}  // namespace

ScreenView choose_view(TerminalSize size) {
  // One row short of the whole screen still passes, because screen row 2 can be left out.
  if (size.columns < Screen::columns || size.rows < Screen::rows - 1) {
    return ScreenView::none;
  }
  return size.rows >= Screen::rows ? ScreenView::whole : ScreenView::without_row_2;
}

int shown_rows(ScreenView view) {
  switch (view) {
    case ScreenView::whole:
      return Screen::rows;
    case ScreenView::without_row_2:
      return Screen::rows - 1;
    case ScreenView::none:
      break;
  }
  return 0;
}

int screen_row_shown_at(ScreenView view, int terminal_row) {
  if (view == ScreenView::without_row_2 && terminal_row >= left_out_row) {
    return terminal_row + 1;
  }
  return terminal_row;
}

int terminal_row_of_cursor(ScreenView view, int screen_row) {
  // Strictly greater, unlike the test above: screen row 2 stays on terminal row 2, which row 3
  // maps to as well.
  if (view == ScreenView::without_row_2 && screen_row > left_out_row) {
    return screen_row - 1;
  }
  return screen_row;
}

}  // namespace tarvesto
