// The terminal's modes: the ones the program found, and the ones it runs in.
//
// While the program runs, keys arrive one by one as they are typed, with no
// echo and no translation: no line editing, Enter as a carriage return,
// flow control off (Ctrl-S and Ctrl-Q are keys like any other), and output
// without a carriage return added to line feeds. The terminal sends no
// signals (ISIG off, as full-screen programs run it): the program reads the
// interrupt, quit and suspend characters (Ctrl-C, Ctrl-\ and Ctrl-Z unless
// stty says otherwise) itself, so that a paste holding one is only text,
// and acts on them where they are typed as the signals would. Every other
// field stays as found. Only tcsetattr is used to switch, so putting the
// found modes back never waits on output.
#pragma once

#include <termios.h>

#include <vector>

#include "input/key_decoding.h"

namespace tarvesto {

/// The modes the program runs a terminal in that had the found ones.
termios program_modes(const termios& found);

/// The characters that the found modes turn into signals, as control keys;
/// a character that stty disabled is left out.
std::vector<ControlByte> control_bytes(const termios& found);

class TerminalModes {
 public:
  /// Keeps the modes of the terminal on the descriptor as they are now.
  explicit TerminalModes(int descriptor);

  /// Puts the program's modes in place.
  void take() const;
  /// Puts the found modes back.
  void give_back() const;
  /// The found modes' signal characters (none where they are not known).
  [[nodiscard]] std::vector<ControlByte> control_bytes() const;

 private:
  int descriptor_;
  bool known_ = false;
  termios found_{};
};

}  // namespace tarvesto
