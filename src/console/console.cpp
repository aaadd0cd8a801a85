#include "console/console.h"

#include <algorithm>
#include <iterator>

#include "console/layout.h"

namespace tarvesto {

namespace {

/// The characters of a paste that a line types: blanks, tabs and line
/// breaks are left out.
std::string typed_part(std::string_view text) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
               [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
  return kept;
}

/// A control character (or NUL, a character the code page lacks) would
/// edit the line or type what no key types: such a paste is refused.
bool is_typeable(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte != 0x7F;
}

}  // namespace

void Console::write_text(std::string_view text) {
  const Position cursor{screen_.cursor_row(), screen_.cursor_column()};
  if (place_piece(text.size(), cursor).first.row != cursor.row) {
    end_line();
  }
  put_raw(text);
}

void Console::blank_row(int row) {
  for (int column = 1; column <= Screen::columns; ++column) {
    screen_.set_cell(row, column, ' ');
  }
}

void Console::tab_to(int column) {
  column = std::clamp(column, 1, Screen::columns);
  if (screen_.cursor_column() > column) {
    end_line();
  }
  // Counting the blanks, rather than waiting for the column, ends even for
  // a column the cursor could never stand on.
  for (int blanks = column - screen_.cursor_column(); blanks > 0; --blanks) {
    screen_.put(' ');
  }
}

Key Console::poll_key() { return keyboard_.read_key(); }

Key Console::wait_key() { return Key::of(keyboard_.read_key().character()); }

KeyboardInput Console::wait_key_or_paste() {
  KeyboardInput input = keyboard_.read_input();
  if (const Key* key = std::get_if<Key>(&input)) {
    return Key::of(key->character());
  }
  return input;
}

std::string Console::read_line(std::string_view prompt, bool keep_line) {
  put_raw(prompt);
  const bool was_visible = screen_.cursor_visible();
  screen_.set_cursor_visible(true);
  std::string typed;
  for (KeyboardInput input = keyboard_.read_input(); input != KeyboardInput(keys::enter_key);
       input = keyboard_.read_input()) {
    if (const Paste* paste = std::get_if<Paste>(&input)) {
      type_paste(*paste, typed);
    } else {
      edit_line(std::get<Key>(input), typed);
    }
  }
  screen_.set_cursor_visible(was_visible);
  if (!keep_line && screen_.cursor_row() < Screen::scroll_rows) {
    end_line();
  }
  return typed;
}

void Console::edit_line(Key key, std::string& typed) {
  if (key == keys::backspace_key || key == keys::left_arrow_key) {
    if (!typed.empty()) {
      typed.pop_back();
      step_back_and_blank();
    }
  } else if (key == keys::escape_key) {
    for (; !typed.empty(); typed.pop_back()) {
      step_back_and_blank();
    }
  } else if (typed.size() < max_line_length && screen_.cursor_column() < Screen::columns) {
    typed.push_back(key.character());
    screen_.put(static_cast<unsigned char>(key.character()));
  }
}

void Console::type_paste(const Paste& paste, std::string& typed) {
  const std::string characters = typed_part(paste.text);
  const std::size_t room =
      std::min(max_line_length - typed.size(),
               static_cast<std::size_t>(Screen::columns - screen_.cursor_column()));
  if (paste.cut || characters.size() > room ||
      !std::all_of(characters.begin(), characters.end(), is_typeable)) {
    return;
  }
  typed += characters;
  put_raw(characters);
}

void Console::put_raw(std::string_view text) {
  for (const char c : text) {
    screen_.put(static_cast<unsigned char>(c));
  }
}

/// Moves back one cell (from column 1 to column 80 of the row above) and
/// blanks it; the cursor stays on that cell.
void Console::step_back_and_blank() {
  int row = screen_.cursor_row();
  int column = screen_.cursor_column() - 1;
  if (column < 1) {
    column = Screen::columns;
    row = std::max(row - 1, 1);
  }
  screen_.set_cell(row, column, ' ');
  screen_.set_cursor(row, column);
}

}  // namespace tarvesto
