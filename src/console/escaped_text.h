// Outside text (an environment variable, a command-line argument) made safe
// to show in a message.
//
// A message goes to a terminal, which would obey any control character in
// it: an escape sequence in TERM could clear the screen or set the window
// title. So every control character is written out in the C style instead:
// ESC as \e, every other C0 control, DEL and each byte of a C1 control
// (U+0080 to U+009F in UTF-8) as \x and two lower-case hex digits, and a
// byte that is not part of well-formed UTF-8 also as \xHH. A backslash
// becomes \\, so that the shown text always reads back to the original.
// Everything else, well-formed UTF-8 included, is shown as it is.
#pragma once

#include <string>
#include <string_view>

namespace tarvesto {

/// The text with its control characters written out as escapes.
std::string escape_control_characters(std::string_view text);

}  // namespace tarvesto
