/*
 * Carries out the console's text output, key reads and line editing on the screen's cells. Reads
 * go through next_input or next_key, which also end a notice's time on the screen. read_line
 * echoes an answer while collecting it, and edit_line and type_paste change the string and the
 * cells together, so that both hold the same characters.
 */
#include "console/console.h"

#include <algorithm>

#include "console/layout.h"
#include "console/pasted_text.h"

namespace tarvesto {

void Console::write_text(std::string_view text) {
  const Position cursor{screen_.cursor_row(), screen_.cursor_column()};
  // Only the row of the first position counts: when it is not the cursor's row, the line is ended
  // before the text is written.
  if (place_piece(text.size(), cursor).first.row != cursor.row) {
    end_line();
  }
  put_raw(text);
}

void Console::blank_row(int row) { screen_.blank_row(row); }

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

Key Console::poll_key() { return next_key(); }

Key Console::wait_key() { return Key::of(next_key().character()); }

KeyboardInput Console::wait_key_or_paste() {
  KeyboardInput input = next_input();
  if (const Key* key = std::get_if<Key>(&input)) {
    return Key::of(key->character());
  }
  return input;
}

std::optional<std::string> Console::read_line(std::string_view prompt, bool keep_line) {
  put_raw(prompt);
  const bool was_visible = screen_.cursor_visible();
  screen_.set_cursor_visible(true);
  std::string typed;
  KeyboardInput input = next_input();
  // Enter ends the loop even with nothing typed, which returns an empty string, not nullopt. Esc
  // after some typing goes to edit_line and clears the answer, so withdrawing the question then
  // takes a second Esc.
  for (; input != KeyboardInput(keys::enter_key); input = next_input()) {
    if (const Paste* paste = std::get_if<Paste>(&input)) {
      type_paste(*paste, typed);
    } else if (input == KeyboardInput(keys::escape_key) && typed.empty()) {
      break;
    } else {
      edit_line(std::get<Key>(input), typed);
    }
  }
  screen_.set_cursor_visible(was_visible);
  // The input that ended the loop tells the two ways out apart: anything but Enter here is Esc on
  // an empty answer.
  if (input != KeyboardInput(keys::enter_key)) {
    return std::nullopt;
  }
  if (!keep_line && screen_.cursor_row() < Screen::scroll_rows) {
    end_line();
  }
  return typed;
}

void Console::show_notice_below(std::string_view text) {
  // An older notice has to go first, or its text would be saved as the covered cells and later put
  // back as if it belonged to the screen.
  take_down_notice();
  const int below = screen_.cursor_row() + 1;
  // A cursor on row 23 puts the notice on row 24; from row 24 the row below would be 25, so
  // main_message_row is used.
  Notice notice{below <= Screen::scroll_rows ? below : main_message_row, {}};
  for (int column = 1; column <= Screen::columns; ++column) {
    const auto offset = static_cast<std::size_t>(column - 1);
    notice.covered.at(offset) = screen_.cell(notice.row, column);
    const char shown = offset < text.size() ? text[offset] : ' ';
    screen_.set_cell(notice.row, column, static_cast<unsigned char>(shown));
  }
  notice_ = notice;
}

KeyboardInput Console::next_input() {
  KeyboardInput input = keyboard_.read_input();
  // Done after the read, which blocks, so that the notice stays in view until the user has
  // answered it.
  take_down_notice();
  return input;
}

Key Console::next_key() {
  const Key key = keyboard_.read_key();
  take_down_notice();
  return key;
}

void Console::take_down_notice() {
  if (!notice_) {
    return;
  }
  for (int column = 1; column <= Screen::columns; ++column) {
    screen_.set_cell(notice_->row, column,
                     notice_->covered.at(static_cast<std::size_t>(column - 1)));
  }
  notice_.reset();
}

void Console::edit_line(Key key, std::string& typed) {
  // The left arrow deletes just as backspace does. Each typed character fills one cell, so one pop
  // goes with one blanked cell.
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
  // The tighter of the two limits counts: with 5 characters typed and the cursor in column 70,
  // room is min(250, 10) = 10. The first difference is unsigned, so typed must never be longer
  // than max_line_length.
  const std::size_t room =
      std::min(max_line_length - typed.size(),
               static_cast<std::size_t>(Screen::columns - screen_.cursor_column()));
  const PastedAnswer answer = paste_into_answer(paste, typed, room);
  if (!answer.refusal.empty()) {
    show_notice_below(answer.refusal);
    return;
  }
  typed += answer.typed;
  put_raw(answer.typed);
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
    // Row 1 has no row above it, so a step back from its column 1 lands in column 80 of row 1.
    row = std::max(row - 1, 1);
  }
  screen_.set_cell(row, column, ' ');
  screen_.set_cursor(row, column);
}

}  // namespace tarvesto
