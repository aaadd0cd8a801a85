/*
 * Passes a program's output to libvterm and reads the resulting screen back out. Bytes enter
 * through feed, which strips the alternate-screen switches first when the emulator has no such
 * screen. While libvterm digests them it calls note_property and push_line, which record the
 * cursor, the screen buffer and scrolled rows in properties_. Replies wait inside libvterm until
 * take_answers drains them. The queries turn rows and columns counted from 1 into libvterm's,
 * counted from 0.
 */
#include "harness/emulator.h"

#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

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
  return 1;
}

int push_line(int columns, const VTermScreenCell* cells, void* user) {
  std::string text;
  for (int column = 0; column < columns; ++column) {
    const uint32_t character = cells[column].chars[0];
    append_utf8(text, character == 0 ? U' ' : static_cast<char32_t>(character));
  }
  // In a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the row is kept as
  // an empty string.
  text.erase(text.find_last_not_of(' ') + 1);
  static_cast<EmulatorProperties*>(user)->scrolled_off.push_back(std::move(text));
  return 1;
}

/// The modes that switch to the alternate screen and back.
bool is_screen_switch(std::string_view parameters) {
  return parameters == "47" || parameters == "1047" || parameters == "1049";
}

}  // namespace

Emulator::Emulator(int rows, int columns, bool utf8, bool has_alternate_screen)
    : has_alternate_screen_(has_alternate_screen),
      terminal_(vterm_new(rows, columns)),
      screen_(vterm_obtain_screen(terminal_)),
      rows_(rows),
      columns_(columns) {
  vterm_set_utf8(terminal_, utf8 ? 1 : 0);
  vterm_screen_enable_altscreen(screen_, 1);
  // libvterm keeps the pointer to this table, so the table must outlive the constructor. All
  // emulators share it; what differs between them arrives through the user pointer, here
  // &properties_.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks table{};
    table.settermprop = note_property;
    table.sb_pushline = push_line;
    return table;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, &properties_);
  // The reset comes after the callbacks are set, so the properties it establishes are reported to
  // properties_ as well.
  vterm_screen_reset(screen_, 1);
}

// The screen belongs to the terminal and is freed with it.
Emulator::~Emulator() { vterm_free(terminal_); }

void Emulator::feed(std::string_view bytes) {
  if (has_alternate_screen_) {
    vterm_input_write(terminal_, bytes.data(), bytes.size());
    return;
  }
  const std::string kept = without_screen_switches(bytes);
  vterm_input_write(terminal_, kept.data(), kept.size());
}

// Works across calls: given "ab\x1b[?10" it returns "ab" and keeps the rest in unfinished_; given
// "49hcd" next, it joins the two, finds mode 1049 ended by h, drops the sequence and returns "cd".
std::string Emulator::without_screen_switches(std::string_view bytes) {
  constexpr std::string_view private_mode = "\x1b[?";
  const std::string all = std::exchange(unfinished_, {}) + std::string(bytes);
  std::string kept;
  std::size_t at = 0;
  for (std::size_t start = all.find('\x1b'); start != std::string::npos;
       start = all.find('\x1b', at)) {
    kept.append(all, at, start - at);
    const std::string_view rest = std::string_view(all).substr(start);
    if (!rest.starts_with(private_mode)) {
      // A lone ESC or ESC [ at the end may still grow into a private mode. Any other sequence
      // loses nothing: its ESC is copied and the search goes on right behind it.
      if (private_mode.starts_with(rest)) {
        unfinished_ = rest;  // to be read with what comes next
        return kept;
      }
      kept += all[start];
      at = start + 1;
      continue;
    }
    const std::size_t end = all.find_first_not_of("0123456789;", start + private_mode.size());
    if (end == std::string::npos) {
      unfinished_ = rest;
      return kept;
    }
    const std::string_view parameters = std::string_view(all).substr(
        start + private_mode.size(), end - start - private_mode.size());
    // Other private modes, such as ?25h for the cursor, pass through whole.
    if ((all[end] != 'h' && all[end] != 'l') || !is_screen_switch(parameters)) {
      kept.append(all, start, end + 1 - start);
    }
    at = end + 1;
  }
  kept.append(all, at);
  return kept;
}

std::string Emulator::take_answers() {
  std::string answers;
  std::array<char, 256> buffer{};
  // Each read removes what it copies, so longer replies come out in pieces until a read gives 0.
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
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

std::string Emulator::row(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    append_utf8(text, cell(row, column));
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void Emulator::row_characters(int row, std::u32string& characters) const {
  characters.resize(static_cast<std::size_t>(columns_));
  static_assert(sizeof(char32_t) == sizeof(uint32_t));
  // Cells never written or erased come out as blanks, trailing ones not at
  // all; a blank written last stays, so trailing blanks are cut here.
  const std::size_t count =
      vterm_screen_get_chars(screen_, reinterpret_cast<uint32_t*>(characters.data()),
                             characters.size(), VTermRect{row - 1, row, 0, columns_});
  // The cap keeps resize from padding the text with null characters should the count exceed the
  // buffer.
  characters.resize(std::min(count, characters.size()));
  while (!characters.empty() && characters.back() == U' ') {
    characters.pop_back();
  }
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
