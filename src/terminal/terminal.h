// The real terminal: the Screen shown on it and the keys read from it.
//
// The terminal is judged before a byte is written to it: a type that
// terminfo does not know, or that cannot place the cursor, is refused. Each
// time read_key is about to wait it draws the screen (frame_drawing.h: only
// what changed since the last wait, in one write); then it blocks and uses
// no processor time until a byte or a signal comes. A larger terminal shows
// the screen at its top left, one of 24 rows shows it without row 2; a
// smaller one shows only a notice that says so, while keys are still read,
// until it is large enough again. Where the terminal said it has
// synchronized output, each frame is bracketed so that it shows whole. The
// terminal runs in the program's modes
// (terminal_modes.h) on the alternate screen, with keypad transmit and
// bracketed paste on; every way out puts it back from the same prepared
// strings. A signal that asks the program to end becomes
// TerminationRequested, and so does a hang-up of the terminal while SIGHUP
// is caught; nothing on that way waits on a terminal that stopped reading.
// The terminal sends no signals: the interrupt, quit and suspend characters
// that it would have turned into signals are read as keys, and their signals
// are sent from here (so inside a paste they are only text). Ctrl-Z, SIGTSTP,
// SIGTTIN and SIGTTOU stop the program with the terminal given
// back; when it is continued, by fg or by SIGCONT after SIGSTOP, it takes
// the terminal again and draws everything anew. When no key can come any
// more, read_key throws InputClosed.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/clipboard.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "render/frame_drawing.h"
#include "terminal/crash_restore.h"
#include "terminal/key_reader.h"
#include "terminal/terminal_modes.h"
#include "terminal/terminal_output.h"
#include "terminal/terminal_signals.h"
#include "terminfo/terminfo_entry.h"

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

/// The clipboard's text goes out with the next frame, ahead of it.
class TerminalKeyboard final : public KeyboardAndScreen, public Clipboard {
 public:
  /// Takes over the terminal on standard input and output; throws
  /// std::runtime_error, having written nothing, when the terminal cannot
  /// be used. The ignored signals are ignored while it lasts, instead
  /// of ending the program.
  explicit TerminalKeyboard(const Screen& screen, const std::vector<int>& ignored_signals = {});
  TerminalKeyboard(const TerminalKeyboard&) = delete;
  TerminalKeyboard& operator=(const TerminalKeyboard&) = delete;
  /// Gives the terminal back as it was, if that was not done yet.
  ~TerminalKeyboard() override;

  /// A paste is passed over.
  Key read_key() override;
  KeyboardInput read_input() override;
  /// Draws what changed, unless a signal came that a wait must handle first.
  void show() override;

  [[nodiscard]] CellRepertoire repertoire() const override { return drawing_.repertoire(); }

  /// Sends the text where the entry says how, or the terminal is known to
  /// take it; false, sending nothing, elsewhere.
  bool copy(std::string_view text) override;

  /// Gives the terminal back as it was and writes the text after it, in
  /// one write, from the top left of the program's screen cleared first;
  /// throws TerminationRequested when a signal to end came while the
  /// terminal did not take it.
  void give_back_with(std::string_view text);

 private:
  /// Sends the signals of the control keys typed.
  void send_typed_signals();
  void handle_signals();
  void stop(int signal_number);
  /// Puts the program's modes in place; the next draw starts with the
  /// strings that take the terminal over and draws everything.
  void take_over();
  /// Found modes and the strings that give the terminal back, then text.
  bool give_back(std::string_view text);
  void take_terminal_size();
  /// False when a signal came first that must be handled before a wait.
  bool draw();
  void wait_for_input();
  /// Throws what the end of the input means: a hang-up ends the program by
  /// SIGHUP as the signal itself would.
  [[noreturn]] void input_closed() const;

  const Screen& screen_;
  /// Declared before the terminal so that its handlers are in place first.
  SignalWatch signals_;
  /// Before the modes are changed, so that it keeps the ones from before.
  CrashRestore crash_restore_;
  bool utf8_;
  /// Loaded and judged before anything else touches the terminal.
  TerminalStrings strings_;
  /// False where the entry has none: the screen stays after the program.
  bool has_alternate_screen_;
  TerminalModes modes_;
  TerminalOutput output_;
  KeyReader keys_;
  FrameDrawing drawing_;
  /// The terminal is the program's: it is to be given back.
  bool taken_ = false;
  /// A write was given up for an ending signal: the terminal stopped
  /// reading, and nothing on the way out may wait on it.
  bool stalled_ = false;
  /// What the next write sends before the frame.
  std::string take_over_pending_;
  /// Clipboard strings that the next write sends before the frame.
  std::string clipboard_pending_;
};

}  // namespace tarvesto
