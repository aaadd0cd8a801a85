/*
 * Wraps a libvterm terminal that is fed a program's output and then asked what stands on the
 * screen. Bytes given to feed update the screen layer, reach properties_ through a callback, and
 * may leave replies that take_answers drains. Callers count rows and columns from 1 and libvterm
 * from 0, so the cell and cursor methods convert.
 */
#include "harness/emulator.h"

#include <vterm.h>

#include <array>

#include "console/code_page.h"

namespace tarvesto::harness {

namespace {

int note_property(VTermProp property, VTermValue* value, void* user) {
  auto* properties = static_cast<EmulatorProperties*>(user);
  if (property == VTERM_PROP_CURSORVISIBLE) {
    properties->cursor_visible = value->boolean != 0;
  } else if (property == VTERM_PROP_ALTSCREEN) {
    properties->alternate_screen = value->boolean != 0;
  }
  // Nonzero accepts the change; on zero libvterm would not keep the property's new value.
  return 1;
}

}  // namespace

Emulator::Emulator(int rows, int columns, bool utf8)
    : terminal_(vterm_new(rows, columns)),
      screen_(vterm_obtain_screen(terminal_)),
      rows_(rows),
      columns_(columns) {
  vterm_set_utf8(terminal_, utf8 ? 1 : 0);
  // Without this libvterm refuses the switch to the alternate screen.
  vterm_screen_enable_altscreen(screen_, 1);
  // libvterm keeps the pointer to this table, so it must outlive every emulator, hence static.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks table{};
    table.settermprop = note_property;
    return table;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, &properties_);
  vterm_screen_reset(screen_, 1);
}

Emulator::~Emulator() { vterm_free(terminal_); }

void Emulator::feed(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

std::string Emulator::take_answers() {
  std::string answers;
  std::array<char, 256> buffer{};
  for (std::size_t count = 0;
       (count = vterm_output_read(terminal_, buffer.data(), buffer.size())) > 0;) {
    answers.append(buffer.data(), count);
  }
  return answers;
}

void Emulator::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(terminal_, rows, columns);
}

char32_t Emulator::cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  // Only the cell's first code point is returned; combining marks after it are dropped.
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

std::string Emulator::row(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    append_utf8(text, cell(row, column));
  }
  // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int Emulator::cursor_row() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.row + 1;
}

int Emulator::cursor_column() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.col + 1;
}

}  // namespace tarvesto::harness
