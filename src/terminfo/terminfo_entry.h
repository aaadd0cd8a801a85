// The terminal's terminfo entry: loaded, judged and turned into the strings
// that the program sends, without writing a byte to the terminal.
//
// The entry is loaded with setupterm from libtinfo alone; a terminal type
// that terminfo does not know, or whose entry cannot place the cursor, is
// refused with a message before anything reaches the terminal. The strings
// that take the terminal over and give it back are prepared once, so that
// every way out (Esc, a signal, a stop, a crash) sends the same bytes: the
// alternate screen, keypad transmit, the cursor's visibility and bracketed
// paste, each as the entry spells it and left out where it has none.
#pragma once

#include <string>

namespace tarvesto {

/// Loads the entry of $TERM for the terminal on the descriptor; throws
/// std::runtime_error, with the message to show, when it cannot be used.
void load_terminfo_entry(int descriptor);

/// A string capability of the loaded entry; empty where it has none.
std::string terminfo_string(const char* name);

/// A numeric capability of the loaded entry; 0 or less where it has none.
int terminfo_number(const char* name);

/// True when the entry places the cursor with an ECMA-48 control sequence:
/// such a terminal also understands the private modes and reports that
/// the program asks for.
bool speaks_ecma48();

/// The prepared strings of the loaded entry.
struct TerminalStrings {
  /// Sent when the program takes the terminal: the alternate screen,
  /// plain attributes, keypad transmit, bracketed paste on.
  std::string take_over;
  /// Sent when it gives the terminal back, undoing the above in reverse
  /// order with the normal cursor.
  std::string give_back;
  /// Clears the whole terminal and homes the cursor.
  std::string clear;
  /// Places the cursor (cup, still with its parameters).
  std::string cursor_move;
  /// Hides the cursor; empty where the terminal cannot.
  std::string hide_cursor;
  /// Puts text on the clipboard (terminfo/clipboard_sequence.h); empty
  /// where the terminal takes none.
  std::string clipboard;
};

TerminalStrings read_terminal_strings();

/// The bytes that place the cursor at a terminal row and column (1-based).
std::string move_cursor(const std::string& address, int row, int column);

}  // namespace tarvesto
