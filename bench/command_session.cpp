#include "command_session.h"

#include <string_view>

namespace tarvesto::bench {

namespace {

using namespace std::string_view_literals;

/// Stores f = x^3 + 2x^2 + 3x + 4 and g = -x^2 + .5x + 2.
constexpr std::string_view starting_table = "=1\r1,2,3,4\r=2\r-1,0.5,2\r";

/// The "sv" keeps the NUL of F1 inside the text.
constexpr std::string_view round_of_commands =
    "+1\r2\r3\r"                   // h = f + g
    "-3\r1\r4\r"                   // j = h - f
    "*1\r2\r5\r"                   // k = f g, degree 5
    "/5\r2\r6\r"                   // l = k / g
    "\0;x"                         // the help page, closed by a key that is no command
    "=1\r1,2,3,4\r"                // f typed again
    "=6\r\r=5\r\r=4\r\r=3\r\r"sv;  // l, k, j and h erased

}  // namespace

std::string command_session_keys(int commands) {
  std::string keys(starting_table);
  for (int done = 0; done < commands; done += commands_per_round) {
    keys += round_of_commands;
  }
  keys += '\x1b';
  return keys;
}

}  // namespace tarvesto::bench
