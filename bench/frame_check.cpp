/*
 * Compares an emulated terminal with frames of the in-memory model by translating between the two:
 * model bytes become glyphs for a comparison, and glyphs become model bytes again when a terminal
 * is read back. A ShownFrame holds the translated rows so that it can be asked again and again,
 * while a single check goes through shows(). An update is tested by replay: a fresh emulator gets
 * a full repaint of the old frame, then the update, and must end up showing the new frame.
 */
#include "frame_check.h"

#include <map>

#include "console/code_page.h"

namespace tarvesto::bench {

namespace {

char32_t glyph(unsigned char byte) { return byte == 0 ? U' ' : cp437_to_unicode(byte); }

/// Bytes that draw the whole frame whatever the terminal showed before.
std::string repaint(const Screen& frame, const TerminalCapabilities& capabilities) {
  std::string bytes;
  for (int row = 1; row <= Screen::rows; ++row) {
    // Addressing each row leaves nothing to how the terminal wraps after the last column.
    bytes += capabilities.cursor_address(row, 1);
    for (int column = 1; column <= Screen::columns; ++column) {
      append_utf8(bytes, glyph(frame.cell(row, column)));
    }
  }
  // The position is set even for a hidden cursor, because an update may begin with a move relative
  // to it.
  bytes += capabilities.cursor_address(frame.cursor_row(), frame.cursor_column());
  bytes += frame.cursor_visible() ? capabilities.show_cursor() : capabilities.hide_cursor();
  return bytes;
}

}  // namespace

Screen terminal_state(const harness::Emulator& terminal) {
  static const std::map<char32_t, unsigned char> bytes = [] {
    std::map<char32_t, unsigned char> table;
    // Counting down lets the lowest byte win if two share a glyph. Byte 0 is left out, so a blank
    // cell reads back as a space (32), not as 0.
    for (int byte = 255; byte >= 1; --byte) {
      table[cp437_to_unicode(static_cast<unsigned char>(byte))] = static_cast<unsigned char>(byte);
    }
    table[U' '] = ' ';
    return table;
  }();
  Screen screen;
  screen.clear();
  for (int row = 1; row <= Screen::rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      const auto found = bytes.find(terminal.cell(row, column));
      screen.set_cell(row, column, found == bytes.end() ? '?' : found->second);
    }
  }
  screen.set_cursor(terminal.cursor_row(), terminal.cursor_column());
  screen.set_cursor_visible(terminal.cursor_visible());
  return screen;
}

ShownFrame::ShownFrame(const Screen& frame)
    : cursor_visible_(frame.cursor_visible()),
      cursor_row_(frame.cursor_row()),
      cursor_column_(frame.cursor_column()) {
  for (int row = 1; row <= Screen::rows; ++row) {
    std::u32string& characters = rows_.at(static_cast<std::size_t>(row - 1));
    for (int column = 1; column <= Screen::columns; ++column) {
      characters += glyph(frame.cell(row, column));
    }
    // Trailing blanks go, because on() compares with rows read that way. For a blank row the
    // search gives npos, and npos + 1 is 0, so the whole row is erased.
    characters.erase(characters.find_last_not_of(U' ') + 1);
  }
}

bool ShownFrame::on(const harness::Emulator& terminal) const {
  // The cursor first: it is cheap to look at, and in the middle of an
  // update it is rarely where the frame wants it, so the harness spends
  // little while the program still writes.
  if (terminal.cursor_visible() != cursor_visible_ ||
      (cursor_visible_ &&
       (terminal.cursor_row() != cursor_row_ || terminal.cursor_column() != cursor_column_))) {
    return false;
  }
  for (int row = 1; row <= Screen::rows; ++row) {
    // read_ is a buffer kept between looks, so two threads must not use one ShownFrame at once.
    terminal.row_characters(row, read_);
    if (read_ != rows_.at(static_cast<std::size_t>(row - 1))) {
      return false;
    }
  }
  return true;
}

bool shows(const harness::Emulator& terminal, const Screen& frame) {
  return ShownFrame(frame).on(terminal);
}

bool update_is_right(const Screen& before, const Screen& after, std::string_view update,
                     const TerminalCapabilities& capabilities) {
  harness::Emulator terminal(Screen::rows, Screen::columns, true);
  terminal.feed(repaint(before, capabilities));
  // If the repaint does not show the old frame, the replay would prove nothing, so it counts as
  // failed.
  if (!shows(terminal, before)) {
    return false;
  }
  terminal.feed(update);
  return shows(terminal, after);
}

}  // namespace tarvesto::bench
