/*
 * Copies the screen rows that a view shows into a frame and finds the cells in which two frames
 * differ. Rows and columns count from 1 in views and runs but index the arrays from 0, hence each
 * row - 1. changed_cells passes only differing rows to add_changed_runs.
 */
#include "render/frame.h"

namespace tarvesto {

namespace {

/// Appends the runs of one row in which the two differ.
void add_changed_runs(const Frame::Row& before, const Frame::Row& after, int row,
                      std::vector<CellRun>& runs) {
  int column = 0;
  while (column < Screen::columns) {
    while (column < Screen::columns && before.at(column) == after.at(column)) {
      ++column;
    }
    if (column == Screen::columns) {
      return;
    }
    const int first = column;
    while (column < Screen::columns && before.at(column) != after.at(column)) {
      ++column;
    }
    // The scan stops one index past the run, which is the last cell's number from 1: differing
    // indexes 4 to 6 give columns 5 to 7.
    runs.push_back({row, first + 1, column});
  }
}

}  // namespace

Frame frame_of(const Screen& screen, ScreenView view) {
  Frame frame;
  frame.view = view;
  for (int row = 1; row <= shown_rows(view); ++row) {
    frame.rows.at(row - 1) = screen.row_cells(screen_row_shown_at(view, row));
  }
  frame.cursor_row = terminal_row_of_cursor(view, screen.cursor_row());
  frame.cursor_column = screen.cursor_column();
  frame.cursor_visible = screen.cursor_visible();
  return frame;
}

std::vector<CellRun> changed_cells(const Frame& before, const Frame& after) {
  std::vector<CellRun> runs;
  const int rows = shown_rows(after.view);
  // Under another view the same terminal row may show another screen row, so all are redrawn.
  if (before.view != after.view) {
    for (int row = 1; row <= rows; ++row) {
      runs.push_back({row, 1, Screen::columns});
    }
    return runs;
  }
  for (int row = 1; row <= rows; ++row) {
    const Frame::Row& earlier = before.rows.at(row - 1);
    const Frame::Row& later = after.rows.at(row - 1);
    if (earlier != later) {  // most rows stay as they were: one comparison each
      add_changed_runs(earlier, later, row, runs);
    }
  }
  return runs;
}

}  // namespace tarvesto
