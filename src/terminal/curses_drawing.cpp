/*
 * Draws a screen through curses: draw builds a frame for the current size, picks the runs of cells
 * to send, writes them into stdscr and ends with one wrefresh. The frame kept in shown_ links one
 * draw to the next: resize empties it, draw replaces it. Frames and runs count from 1, curses and
 * the arrays from 0, hence the subtractions.
 */
#include "terminal/curses_drawing.h"

#include <curses.h>

#include <array>
#include <string>

#include "console/code_page.h"
#include "terminal/size_notice.h"

namespace tarvesto {

namespace {

constexpr unsigned char line_cell = 196;

/// A cell for a terminal without Unicode: ASCII as it is, the line cell as
/// the line-drawing character, anything else as a question mark.
chtype narrow_glyph(unsigned char byte) {
  const char32_t glyph = cp437_to_unicode(byte);
  if (glyph < 0x80) {
    return static_cast<chtype>(glyph);
  }
  return byte == line_cell ? ACS_HLINE : static_cast<chtype>('?');
}

void draw_wide_run(const Frame::Row& cells, const CellRun& run) {
  std::array<cchar_t, Screen::columns> line{};
  // Both ends are inclusive: columns 5 to 7 give 3 cells, read from indices 4 to 6.
  const int length = run.last_column - run.first_column + 1;
  for (int i = 0; i < length; ++i) {
    const unsigned char byte = cells.at(run.first_column - 1 + i);
    const std::array<wchar_t, 2> text = {static_cast<wchar_t>(cp437_to_unicode(byte)), L'\0'};
    setcchar(&line.at(i), text.data(), A_NORMAL, 0, nullptr);
  }
  mvwadd_wchnstr(stdscr, run.row - 1, run.first_column - 1, line.data(), length);
}

void draw_narrow_run(const Frame::Row& cells, const CellRun& run) {
  std::array<chtype, Screen::columns> line{};
  const int length = run.last_column - run.first_column + 1;
  for (int i = 0; i < length; ++i) {
    line.at(i) = narrow_glyph(cells.at(run.first_column - 1 + i));
  }
  mvwaddchnstr(stdscr, run.row - 1, run.first_column - 1, line.data(), length);
}

/// Every cell that the frame shows.
std::vector<CellRun> every_cell(const Frame& frame) {
  std::vector<CellRun> runs;
  for (int row = 1; row <= shown_rows(frame.view); ++row) {
    runs.push_back({row, 1, Screen::columns});
  }
  return runs;
}

}  // namespace

void CursesDrawing::resize(TerminalSize size) {
  size_ = size;
  // Only curses gets the adjusted size; size_ keeps the real one for choosing the view and wording
  // the notice.
  const TerminalSize told = size_for_curses(size);
  resizeterm(told.rows, told.columns);
  shown_.reset();
}

void CursesDrawing::draw(const Screen& screen) {
  const Frame frame = frame_of(screen, choose_view(size_));
  const bool anew = !shown_ || shown_->view != frame.view;
  if (anew) {
    werase(stdscr);
    // Erasing stdscr alone would still send only differences from what curses believes is shown;
    // this makes the next refresh repaint everything.
    clearok(curscr, TRUE);
  }
  if (frame.view == ScreenView::none) {
    if (anew) {
      draw_notice();
    }
  } else {
    // shown_ is dereferenced only when anew is false, which implies that it holds a frame.
    draw_cells(frame, anew ? every_cell(frame) : changed_cells(*shown_, frame));
    curs_set(frame.cursor_visible ? 1 : 0);  // ERR where it cannot hide: carry on
    // Comes after the cells, because writing each run moves the cursor of stdscr.
    wmove(stdscr, frame.cursor_row - 1, frame.cursor_column - 1);
  }
  wrefresh(stdscr);
  shown_ = frame;
}

void CursesDrawing::draw_cells(const Frame& frame, const std::vector<CellRun>& runs) const {
  for (const CellRun& run : runs) {
    const Frame::Row& cells = frame.rows.at(run.row - 1);
    if (utf8_) {
      draw_wide_run(cells, run);
    } else {
      draw_narrow_run(cells, run);
    }
  }
}

void CursesDrawing::draw_notice() const {
  const std::vector<std::string> rows = wrap_at_blanks(size_notice(size_), COLS);
  for (int row = 0; row < LINES && row < static_cast<int>(rows.size()); ++row) {
    mvwaddstr(stdscr, row, 0, rows.at(row).c_str());
  }
  curs_set(0);
}

}  // namespace tarvesto
