/*
 * Builds the golden text from one row_text line per row and a closing cursor line, reading the
 * screen without changing it.
 */
#include "console/screen_text.h"

#include "console/code_page.h"

namespace tarvesto {

std::string row_text(const Screen& screen, int row) {
  std::string text;
  std::size_t kept = 0;  // length up to the last cell that is not blank
  for (int column = 1; column <= Screen::columns; ++column) {
    const unsigned char byte = screen.cell(row, column);
    append_utf8(text, byte == 0 ? U' ' : cp437_to_unicode(byte));
    if (byte != 0 && byte != ' ') {
      // Measured in bytes after the append, as one cell may take several in UTF-8; a blank row
      // leaves it 0, so the resize empties the text.
      kept = text.size();
    }
  }
  text.resize(kept);
  return text;
}

std::string screen_text(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= Screen::rows; ++row) {
    text += row_text(screen, row);
    text += '\n';
  }
  text += "cursor " + std::to_string(screen.cursor_row()) + ' ' +
          std::to_string(screen.cursor_column()) +
          (screen.cursor_visible() ? " visible\n" : " hidden\n");
  return text;
}

}  // namespace tarvesto
