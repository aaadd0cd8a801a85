/*
 * Builds the bytes that bring the terminal to the next frame, and leaves writing them to the
 * caller. render_update picks the runs of cells to send; append_run places each one and encodes
 * its cells. The capabilities are read beforehand, once the terminfo entry is loaded, and passed
 * in.
 */
#include "terminal/stand_in_renderer.h"

#include "console/code_page.h"
#include "terminal/terminfo_entry.h"

namespace tarvesto {

namespace {

constexpr unsigned char line_cell = 196;

/// The alternate character set's character for the horizontal line, from
/// the entry's pairs of (VT100 name, its own character).
char line_character(const std::string& pairs) {
  // Steps by whole pairs, so a q standing as another name's character is not taken for the name:
  // "xqqx" gives x, from its second pair.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == 'q') {
      return pairs[i + 1];
    }
  }
  return '\0';
}

void append_cell(std::string& bytes, unsigned char cell, const StandInCapabilities& terminal) {
  const char32_t glyph = cp437_to_unicode(cell);
  if (terminal.utf8) {
    append_utf8(bytes, glyph);
  } else if (glyph < 0x80) {
    bytes += static_cast<char>(glyph);
  } else if (cell == line_cell) {
    // Switched on and off around each line cell, so that the cell after it is written in the
    // normal set again.
    bytes += terminal.line_drawing_on;
    bytes += terminal.line;
    bytes += terminal.line_drawing_off;
  } else {
    bytes += '?';
  }
}

void append_run(std::string& bytes, const Frame& next, const CellRun& run,
                const StandInCapabilities& terminal) {
  // Only the first cell is addressed; the others rely on the cursor moving on with each character.
  // Rows and columns count from 1, the arrays from 0.
  bytes += move_cursor(terminal.cursor_address, run.row, run.first_column);
  const Frame::Row& cells = next.rows.at(run.row - 1);
  for (int column = run.first_column; column <= run.last_column; ++column) {
    append_cell(bytes, cells.at(column - 1), terminal);
  }
}

std::vector<CellRun> every_cell(const Frame& frame) {
  std::vector<CellRun> runs;
  for (int row = 1; row <= shown_rows(frame.view); ++row) {
    runs.push_back({row, 1, Screen::columns});
  }
  return runs;
}

}  // namespace

StandInCapabilities read_stand_in_capabilities(bool utf8) {
  StandInCapabilities capabilities;
  capabilities.utf8 = utf8;
  capabilities.clear = terminfo_string("clear");
  capabilities.cursor_address = terminfo_string("cup");
  capabilities.show_cursor = terminfo_string("cnorm");
  capabilities.hide_cursor = terminfo_string("civis");
  const char line = line_character(terminfo_string("acsc"));
  // Without smacs or a line character the switches stay empty and line keeps its '-', so
  // append_cell writes a plain dash.
  if (line != '\0' && !terminfo_string("smacs").empty()) {
    capabilities.line_drawing_on = terminfo_string("smacs");
    capabilities.line_drawing_off = terminfo_string("rmacs");
    capabilities.line = line;
  }
  return capabilities;
}

std::string render_update(const Frame* shown, const Frame& next,
                          const StandInCapabilities& capabilities) {
  std::string bytes;
  if (shown == nullptr) {
    bytes += capabilities.clear;
  }
  const std::vector<CellRun> runs =
      shown == nullptr ? every_cell(next) : changed_cells(*shown, next);
  for (const CellRun& run : runs) {
    append_run(bytes, next, run, capabilities);
  }
  const bool cursor_stays = shown != nullptr && runs.empty() &&
                            shown->cursor_row == next.cursor_row &&
                            shown->cursor_column == next.cursor_column;
  if (next.cursor_visible && !cursor_stays) {
    bytes += move_cursor(capabilities.cursor_address, next.cursor_row, next.cursor_column);
  }
  // With an unknown terminal the visibility is sent whatever it is.
  if (shown == nullptr || shown->cursor_visible != next.cursor_visible) {
    bytes += next.cursor_visible ? capabilities.show_cursor : capabilities.hide_cursor;
  }
  return bytes;
}

}  // namespace tarvesto
