/*
 * Holds a fixed table of terminfo capability names and xterm's strings for them, so that tests
 * need no installed terminfo entry.
 */
#include "xterm_strings.h"

namespace tarvesto::testing {

std::map<std::string, std::string> xterm_strings() {
  // The strings are unexpanded: %i makes row and column count from 1, so cup for 0, 0 sends 1;1.
  // In rep the character is sent once and then repeated one time fewer than asked: five in a row
  // end in 4b. A hex escape swallows any hex digits after it, so a letter from A to F must not
  // directly follow \x1b.
  return {{"cup", "\x1b[%i%p1%d;%p2%dH"},
          {"home", "\x1b[H"},
          {"cr", "\r"},
          {"cud1", "\n"},
          {"cuu1", "\x1b[A"},
          {"cub1", "\b"},
          {"cuf1", "\x1b[C"},
          {"cud", "\x1b[%p1%dB"},
          {"cuu", "\x1b[%p1%dA"},
          {"cuf", "\x1b[%p1%dC"},
          {"cub", "\x1b[%p1%dD"},
          {"hpa", "\x1b[%i%p1%dG"},
          {"vpa", "\x1b[%i%p1%dd"},
          {"el", "\x1b[K"},
          {"ed", "\x1b[J"},
          {"ech", "\x1b[%p1%dX"},
          {"rep", "%p1%c\x1b[%p2%{1}%-%db"},
          {"csr", "\x1b[%i%p1%d;%p2%dr"},
          {"indn", "\x1b[%p1%dS"},
          {"rin", "\x1b[%p1%dT"},
          {"ind", "\n"},
          {"ri", "\x1bM"},
          {"il", "\x1b[%p1%dL"},
          {"dl", "\x1b[%p1%dM"},
          {"il1", "\x1b[L"},
          {"dl1", "\x1b[M"},
          {"ich", "\x1b[%p1%d@"},
          {"civis", "\x1b[?25l"},
          {"cnorm", "\x1b[?12l\x1b[?25h"},
          {"smacs", "\x1b(0"},
          {"rmacs", "\x1b(B"},
          {"acsc", "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
          {"clear", "\x1b[H\x1b[2J"}};
}

}  // namespace tarvesto::testing
