// A terminal emulator (libvterm) that reads what a program writes.
//
// It may be made without an alternate screen, as GNU screen runs unless it
// is configured otherwise: the switches to it and back (private modes 47,
// 1047 and 1049) are then ignored whole, the cursor's save with them. The
// rows that scroll off the top of the normal screen are kept, oldest first.
//
// Rows and columns count from 1. A cell that was never written, or was
// erased, reads as U+0020. Replies the emulator owes the program (to a
// status or cursor request) collect until they are taken, so that whoever
// owns the program's input decides when they are sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace tarvesto::harness {

/// What the program told the emulator about its cursor and screen buffer.
struct EmulatorProperties {
  bool cursor_visible = true;
  bool alternate_screen = false;
  /// The rows scrolled off the top, trailing blanks removed, oldest first.
  std::vector<std::string> scrolled_off{};
};

class Emulator {
 public:
  Emulator(int rows, int columns, bool utf8, bool has_alternate_screen = true);
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;
  ~Emulator();

  /// Takes bytes the program wrote.
  void feed(std::string_view bytes);
  /// The replies owed to the program so far; empty when there are none.
  [[nodiscard]] std::string take_answers();
  void resize(int rows, int columns);

  /// The character in a cell; blank cells are U+0020.
  [[nodiscard]] char32_t cell(int row, int column) const;
  /// One row in UTF-8 with trailing blanks removed.
  [[nodiscard]] std::string row(int row) const;
  /// One row's characters with trailing blanks removed, read in one call
  /// (a frame check reads every row after every read of output).
  void row_characters(int row, std::u32string& characters) const;
  [[nodiscard]] int cursor_row() const;
  [[nodiscard]] int cursor_column() const;
  [[nodiscard]] bool cursor_visible() const { return properties_.cursor_visible; }
  [[nodiscard]] bool alternate_screen() const { return properties_.alternate_screen; }
  [[nodiscard]] int rows() const { return rows_; }
  [[nodiscard]] int columns() const { return columns_; }
  /// The rows scrolled off the top of the normal screen, oldest first.
  [[nodiscard]] const std::vector<std::string>& scrolled_off() const {
    return properties_.scrolled_off;
  }

 private:
  /// The bytes without the switches of the alternate screen; an unfinished
  /// sequence at their end waits for the next bytes.
  std::string without_screen_switches(std::string_view bytes);

  bool has_alternate_screen_;
  /// The start of a sequence that the last bytes left unfinished.
  std::string unfinished_;
  VTerm* terminal_;
  VTermScreen* screen_;
  EmulatorProperties properties_;
  int rows_;
  int columns_;
};

}  // namespace tarvesto::harness
