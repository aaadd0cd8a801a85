// A whole run of the calculator on scripted keys, watched from its keyboard.
//
// Each time the program reads a key, the watcher first looks at the screen
// and the table. At the main screen's wait for a command key, which comes
// once per pass of the command loop, it checks the table's invariants, the
// order of the stored polynomials since the last pass and what the main
// screen shows of the table. At every read it checks that no position the
// program gave the screen lay off it, that the screen never scrolled and
// that row 2 is blank. The very first key must be read at the main screen.
// Alongside, each command is followed from its questions to the main screen
// after it, and its values are judged by a reference computation
// (command_follower.h). This needs no hook in the command loop: only the
// keyboard, the screen and the table are looked at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvesto::fuzz {

struct CheckedSession {
  /// One line per fault, in the order found; empty for a clean run.
  std::vector<std::string> faults;
  /// How many main screens were checked.
  int passes_checked = 0;
  /// How many commands were followed to their end and their values checked.
  int commands_checked = 0;
};

/// Runs the program on the keys (a byte each, 0 and the next byte forming
/// one extended key) until Esc or until the keys run out, checking as it
/// goes. Exceptions other than the end of the keys pass through.
CheckedSession run_checked_session(std::string_view keys);

}  // namespace tarvesto::fuzz
