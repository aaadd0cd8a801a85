/*
 * Compares emulated terminals with Screen frames and converts one into the other. update_is_right
 * paints the first frame on a fresh emulator with repaint, confirms it with shows, feeds the
 * update and compares again. terminal_state goes the other way, from glyphs back to bytes. A cell
 * of byte 0 counts as a space.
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
    // Every row is addressed anew, so it doesn't matter where the cursor stands after the last
    // column.
    bytes += capabilities.cursor_address(row, 1);
    for (int column = 1; column <= Screen::columns; ++column) {
      append_utf8(bytes, glyph(frame.cell(row, column)));
    }
  }
  bytes += capabilities.cursor_address(frame.cursor_row(), frame.cursor_column());
  bytes += frame.cursor_visible() ? capabilities.show_cursor() : capabilities.hide_cursor();
  return bytes;
}

}  // namespace

Screen terminal_state(const harness::Emulator& terminal) {
  static const std::map<char32_t, unsigned char> bytes = [] {
    std::map<char32_t, unsigned char> table;
    // Counting down lets the lowest byte win where several share a glyph.
    for (int byte = 255; byte >= 1; --byte) {
      table[cp437_to_unicode(static_cast<unsigned char>(byte))] = static_cast<unsigned char>(byte);
    }
    // Set last, so a blank always becomes 0x20, whatever the loop stored for it.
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

bool shows(const harness::Emulator& terminal, const Screen& frame) {
  // The cursor first: it is cheap to look at, and in the middle of an
  // update it is rarely where the frame wants it, so the harness spends
  // little while the program still writes.
  if (terminal.cursor_visible() != frame.cursor_visible() ||
      (frame.cursor_visible() && (terminal.cursor_row() != frame.cursor_row() ||
                                  terminal.cursor_column() != frame.cursor_column()))) {
    return false;
  }
  for (int row = 1; row <= Screen::rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      if (terminal.cell(row, column) != glyph(frame.cell(row, column))) {
        return false;
      }
    }
  }
  return true;
}

bool update_is_right(const Screen& before, const Screen& after, std::string_view update,
                     const TerminalCapabilities& capabilities) {
  harness::Emulator terminal(Screen::rows, Screen::columns, true);
  terminal.feed(repaint(before, capabilities));
  // Without this check a wrong starting picture could fail a right update or hide a wrong one.
  if (!shows(terminal, before)) {
    return false;
  }
  // The update continues from the cursor position that repaint left, even if the cursor is hidden.
  terminal.feed(update);
  return shows(terminal, after);
}

}  // namespace tarvesto::bench
