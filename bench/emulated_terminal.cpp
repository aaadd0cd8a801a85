/*
 * Wraps a libvterm terminal as a check on what the program has drawn. Bytes go in through feed,
 * replies come out through take_answer, and shows compares the result with a Screen. Cursor
 * visibility reaches cursor_visible_ by a callback during feed.
 */
#include "emulated_terminal.h"

#include <vterm.h>

#include "console/code_page.h"

namespace tarvesto::bench {

namespace {

int note_property(VTermProp property, VTermValue* value, void* user) {
  if (property == VTERM_PROP_CURSORVISIBLE) {
    *static_cast<bool*>(user) = value->boolean != 0;
  }
  return 1;
}

}  // namespace

EmulatedTerminal::EmulatedTerminal()
    : terminal_(vterm_new(Screen::rows, Screen::columns)), screen_(vterm_obtain_screen(terminal_)) {
  vterm_set_utf8(terminal_, 1);
  vterm_screen_enable_altscreen(screen_, 1);
  // libvterm keeps the pointer to this table, so it must outlive every terminal; being static, it
  // is shared, while the user pointer leads to each object's own flag.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks table{};
    table.settermprop = note_property;
    return table;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, &cursor_visible_);
  // The reset comes after the callbacks are set, so the properties it sets are reported too.
  vterm_screen_reset(screen_, 1);
}

EmulatedTerminal::~EmulatedTerminal() { vterm_free(terminal_); }

void EmulatedTerminal::feed(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

std::size_t EmulatedTerminal::take_answer(char* buffer, std::size_t size) {
  return vterm_output_read(terminal_, buffer, size);
}

bool EmulatedTerminal::shows(const Screen& model) const {
  for (int row = 1; row <= Screen::rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      VTermScreenCell cell{};
      // Screen counts from 1 and libvterm from 0: cell (1, 1) is read at {0, 0}.
      vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
      const char32_t shown = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
      const unsigned char byte = model.cell(row, column);
      if (shown != (byte == 0 ? U' ' : cp437_to_unicode(byte))) {
        return false;
      }
    }
  }
  if (cursor_visible_ != model.cursor_visible()) {
    return false;
  }
  // Where a hidden cursor stands shows nowhere.
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &cursor);
  return !cursor_visible_ ||
         (cursor.row == model.cursor_row() - 1 && cursor.col == model.cursor_column() - 1);
}

}  // namespace tarvesto::bench
