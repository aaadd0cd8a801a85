#include "console/console.h"

#include <algorithm>

#include "console/layout.h"

namespace tarvesto {

namespace {

/// The number 1 to 10 of a function key, or 0 for any other key.
int function_key_number(std::string_view key) {
  if (key.size() != 2 || key[0] != '\0') {
    return 0;
  }
  const int number = static_cast<unsigned char>(key[1]) - keys::scan::f1 + 1;
  return number >= 1 && number <= 10 ? number : 0;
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

std::string Console::poll_key() { return next_key(); }

std::string Console::wait_key() { return next_key().substr(0, 1); }

std::string Console::next_key() {
  if (pending_.empty()) {
    std::string key = keyboard_.read_key();
    const int number = function_key_number(key);
    if (number == 0 || function_key_texts_[number - 1].empty()) {
      return key;
    }
    pending_ = function_key_texts_[number - 1];
  }
  std::string key(1, pending_.front());
  pending_.erase(0, 1);
  return key;
}

std::string Console::read_line(std::string_view prompt, bool keep_line) {
  put_raw(prompt);
  const bool was_visible = screen_.cursor_visible();
  screen_.set_cursor_visible(true);
  std::string typed;
  for (std::string key = next_key(); key != std::string(1, keys::enter); key = next_key()) {
    if (key == std::string(1, keys::backspace) || key == keys::left_arrow) {
      if (!typed.empty()) {
        typed.pop_back();
        step_back_and_blank();
      }
    } else if (key == std::string(1, keys::escape)) {
      for (; !typed.empty(); typed.pop_back()) {
        step_back_and_blank();
      }
    } else if (typed.size() < max_line_length && screen_.cursor_column() < Screen::columns) {
      typed.push_back(key[0]);
      screen_.put(static_cast<unsigned char>(key[0]));
    }
  }
  screen_.set_cursor_visible(was_visible);
  if (!keep_line && screen_.cursor_row() < Screen::scroll_rows) {
    end_line();
  }
  return typed;
}

void Console::set_function_key_text(int key, std::string text) {
  if (key >= 1 && key <= 10) {
    function_key_texts_[key - 1] = std::move(text);
  }
}

void Console::clear_function_keys() {
  for (auto& text : function_key_texts_) {
    text.clear();
  }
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
