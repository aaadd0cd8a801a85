// A terminal emulator (libvterm) that reads what a program writes.
//
// Rows and columns count from 1. A cell that was never written, or was
// erased, reads as U+0020. Replies the emulator owes the program (to a
// status or cursor request) collect until they are taken, so that whoever
// owns the program's input decides when they are sent.
#pragma once

#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace tarvesto::harness {

/// What the program told the emulator about its cursor and screen buffer.
struct EmulatorProperties {
  bool cursor_visible = true;
  bool alternate_screen = false;
};

class Emulator {
 public:
  Emulator(int rows, int columns, bool utf8);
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
  [[nodiscard]] int cursor_row() const;
  [[nodiscard]] int cursor_column() const;
  [[nodiscard]] bool cursor_visible() const { return properties_.cursor_visible; }
  [[nodiscard]] bool alternate_screen() const { return properties_.alternate_screen; }
  [[nodiscard]] int rows() const { return rows_; }
  [[nodiscard]] int columns() const { return columns_; }

 private:
  VTerm* terminal_;
  VTermScreen* screen_;
  EmulatorProperties properties_;
  int rows_;
  int columns_;
};

}  // namespace tarvesto::harness
