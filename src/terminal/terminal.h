// The real terminal: the Screen shown on it and the keys read from it.
//
// Each time read_key is about to wait it copies the model's 80x25 cells into
// the terminal library's window and refreshes, so the terminal receives only
// what changed since the last wait; then it blocks and uses no processor
// time until a byte or a signal comes. Every cell shows as its code page 437
// glyph, the line cell 196 as U+2500 in a UTF-8 locale and as the
// terminal's line-drawing character otherwise. A larger terminal shows the
// screen at its top left; a smaller one shows only a line that says so,
// while keys are still read, until it is large enough again. A signal that
// asks the program to end becomes TerminationRequested; Ctrl-Z stops the
// program with the terminal restored and it draws itself again when
// continued; when no key can come any more, read_key throws InputClosed.
// This file and terminal.cpp are the only ones that know the terminal
// library.
#pragma once

#include <stdexcept>
#include <string>

#include "console/keyboard.h"
#include "console/screen.h"
#include "terminal/key_reader.h"
#include "terminal/terminal_signals.h"

struct screen;  // the terminal library's SCREEN, kept out of this header

namespace tarvesto {

/// A signal asked the program to end; it leaves read_key so that the
/// terminal is restored on the way out, and the program then ends by that
/// signal (end_by_signal).
class TerminationRequested : public std::runtime_error {
 public:
  explicit TerminationRequested(int signal_number)
      : std::runtime_error("ended by a signal"), signal_number_(signal_number) {}

  [[nodiscard]] int signal_number() const { return signal_number_; }

 private:
  int signal_number_;
};

class TerminalKeyboard final : public Keyboard {
 public:
  /// Takes over the terminal on standard input and output; throws
  /// std::runtime_error when the terminal type is unknown.
  explicit TerminalKeyboard(const Screen& screen);
  TerminalKeyboard(const TerminalKeyboard&) = delete;
  TerminalKeyboard& operator=(const TerminalKeyboard&) = delete;
  /// Gives the terminal back as it was: modes, cursor, normal screen.
  ~TerminalKeyboard() override;

  std::string read_key() override;

 private:
  void handle_signals();
  void stop();
  void take_terminal_size();
  void draw();
  void draw_screen();
  void draw_size_notice();
  void wait_for_input();

  const Screen& screen_;
  /// Declared before the terminal so that its handlers are in place first,
  /// and the library installs none of its own.
  SignalWatch signals_;
  bool utf8_;
  struct screen* terminal_ = nullptr;
  KeyReader keys_;
  /// The whole terminal is drawn anew at the next draw (after a resize or a
  /// stop, when its contents are unknown).
  bool repaint_ = false;
};

}  // namespace tarvesto
