// The real terminal: the Screen shown on it and the keys read from it.
//
// Each time read_key is about to wait it draws the screen (curses_drawing.h:
// only what changed since the last wait reaches the terminal library); then
// it blocks and uses no processor time until a byte or a signal comes. A
// larger terminal shows the screen at its top left, one of 24 rows shows it
// without row 2; a smaller one shows only a notice that says so, while keys
// are still read, until it is large enough again. Flow control is off while
// the program runs, so Ctrl-S and Ctrl-Q are keys like any other. A signal
// that asks the program to end becomes TerminationRequested, and so does a
// hang-up of the terminal while SIGHUP is caught; Ctrl-Z stops the program
// with the terminal restored; when it is continued, by fg or by SIGCONT
// after SIGSTOP, it takes its terminal modes back and draws everything anew.
// When no key can come any more, read_key throws InputClosed. Only the files
// of this folder know the terminal library.
#pragma once

#include <stdexcept>
#include <string>

#include "console/keyboard.h"
#include "console/screen.h"
#include "terminal/crash_restore.h"
#include "terminal/curses_drawing.h"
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

/// Whether standard input and output are both a terminal, the only place
/// the program can run.
bool standard_streams_are_a_terminal();

class TerminalKeyboard final : public Keyboard {
 public:
  /// Takes over the terminal on standard input and output; throws
  /// std::runtime_error when the terminal type is unknown.
  explicit TerminalKeyboard(const Screen& screen);
  TerminalKeyboard(const TerminalKeyboard&) = delete;
  TerminalKeyboard& operator=(const TerminalKeyboard&) = delete;
  /// Gives the terminal back as it was: modes, cursor, normal screen.
  ~TerminalKeyboard() override;

  /// A paste is passed over.
  Key read_key() override;
  KeyboardInput read_input() override;

 private:
  void handle_signals();
  void stop();
  void take_terminal_size();
  void draw();
  void wait_for_input();
  /// Throws what the end of the input means: a hang-up ends the program by
  /// SIGHUP as the signal itself would.
  [[noreturn]] void input_closed() const;

  const Screen& screen_;
  /// Declared before the terminal so that its handlers are in place first,
  /// and the library installs none of its own.
  SignalWatch signals_;
  /// Before the terminal too, so that it keeps the modes from before.
  CrashRestore crash_restore_;
  bool utf8_;
  struct screen* terminal_ = nullptr;
  KeyReader keys_;
  CursesDrawing drawing_;
};

}  // namespace tarvesto
