// The console operations the calculator calls, over one Screen and one
// KeyboardAndScreen.
//
// Writes follow the screen's wrapping and scrolling rules; write_text adds
// the fit rule (a text of at most 80 characters that would not fit into the
// rest of the row starts on the next row; console/layout.h). A typed answer
// stays on its row and never scrolls the screen. Key reads block: while the program
// waits for a key it does nothing at all.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/clipboard.h"
#include "console/keyboard.h"
#include "console/keys.h"
#include "console/screen.h"

namespace tarvesto {

/// The longest answer read_line accepts; further keys are ignored.
inline constexpr std::size_t max_line_length = 255;

/// The main screen's message row, below the slot list, which no command
/// writes: a notice goes there when the line being typed has no free row
/// below it.
inline constexpr int main_message_row = 13;

class Console {
 public:
  /// Without a clipboard, nothing can be copied out.
  Console(Screen& screen, KeyboardAndScreen& keyboard, Clipboard* clipboard = nullptr)
      : screen_(screen), keyboard_(keyboard), clipboard_(clipboard) {}

  void clear_screen() { screen_.clear(); }
  void set_cursor(int row, int column) { screen_.set_cursor(row, column); }
  /// Moves within the current row.
  void set_cursor_column(int column) { screen_.set_cursor(screen_.cursor_row(), column); }
  void show_cursor(bool visible) { screen_.set_cursor_visible(visible); }
  void write_text(std::string_view text);
  /// Puts one character into a cell without moving the cursor, so that a
  /// write into column 80 of row 24 neither wraps nor scrolls.
  void write_cell(int row, int column, char character) {
    screen_.set_cell(row, column, static_cast<unsigned char>(character));
  }
  void end_line() { screen_.next_line(); }
  /// Blanks a whole row, columns 1 to 80, without moving the cursor.
  void blank_row(int row);
  /// Writes blanks up to the column, after an end_line if the cursor is
  /// already to its right.
  void tab_to(int column);
  [[nodiscard]] int cursor_row() const { return screen_.cursor_row(); }
  [[nodiscard]] int cursor_column() const { return screen_.cursor_column(); }

  /// The next key press whole, an extended key with its scan code. Unlike
  /// a classic poll it blocks until there is a key, so the command
  /// loop's key wait never spins.
  Key poll_key();
  /// The next key press as an ordinary key, without echo; an extended key
  /// gives the key of the character NUL and its scan code is dropped. A paste
  /// is passed over: a pause is not closed by one.
  Key wait_key();
  /// Like wait_key, but a paste comes whole, for a line that takes it.
  KeyboardInput wait_key_or_paste();
  /// Writes the prompt as it stands, lets the user type and edit one line
  /// and returns it. The answer never leaves the prompt's row: a key that
  /// would put a character into column 80 is ignored, like one past the
  /// 255th. Esc clears what was typed; Esc on an empty answer withdraws the
  /// question: nothing is returned and the line is not ended. After Enter
  /// the line is ended unless keep_line is set or the prompt stands on row
  /// 24 or 25, where ending it would scroll. A paste types its characters,
  /// blanks, tabs and line breaks left out, as console/pasted_text.h says
  /// (a paste that would make the answer two numbers is refused); a refused
  /// paste types nothing and says why below the answer. Its line breaks
  /// never end the line.
  std::optional<std::string> read_line(std::string_view prompt, bool keep_line);

  /// Shows the text from column 1 of the row below the cursor's (of the
  /// message row when the cursor stands on row 24 or 25), the rest of that
  /// row blank, until the next key or paste is read; then the row is as it
  /// was. The cursor does not move. The text is cut at column 80.
  void show_notice_below(std::string_view text);

  /// Shows the screen as it stands without waiting for a key.
  void show_now() { keyboard_.show(); }

  /// Puts the text on the clipboard; false when there is none to take it.
  bool copy_to_clipboard(std::string_view text) {
    return clipboard_ != nullptr && clipboard_->copy(text);
  }

  [[nodiscard]] const Screen& screen() const { return screen_; }
  /// What the terminal can draw beyond ASCII.
  [[nodiscard]] CellRepertoire repertoire() const { return keyboard_.repertoire(); }

 private:
  /// A row that a notice covers, with the cells it covered.
  struct Notice {
    int row = 0;
    std::array<unsigned char, Screen::columns> covered{};
  };

  /// The keyboard's next key or paste, the notice taken down once it came.
  KeyboardInput next_input();
  Key next_key();
  void take_down_notice();
  void edit_line(Key key, std::string& typed);
  void type_paste(const Paste& paste, std::string& typed);
  void put_raw(std::string_view text);
  void step_back_and_blank();

  Screen& screen_;
  KeyboardAndScreen& keyboard_;
  Clipboard* clipboard_;
  /// The notice shown until the next key, if any.
  std::optional<Notice> notice_;
};

}  // namespace tarvesto
