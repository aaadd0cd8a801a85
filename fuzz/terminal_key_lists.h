// The key sequences of real terminal types, as the program would use them:
// the common ones, then the type's own from this machine's terminfo
// database (a type the database lacks has only the common ones).
#pragma once

#include <string>
#include <vector>

#include "input/key_sequences.h"

namespace tarvesto::fuzz {

struct TerminalKeyList {
  std::string term;
  std::vector<KeySequence> sequences;
};

/// xterm, screen, tmux, the Linux console, the VT100 and VT220, rxvt and
/// a few more, each with its list.
const std::vector<TerminalKeyList>& terminal_key_lists();

}  // namespace tarvesto::fuzz
