// The control string that puts text on the terminal's clipboard (OSC 52:
// ESC ] 52 ; c ; the text in base64, BEL), as the entry spells it.
//
// A terminal takes it where its entry has the extended capability Ms, or
// where it is one known to take it whose entry lacks Ms: kitty
// (xterm-kitty). Anywhere else nothing is sent,
// since a terminal that does not know the string might show it. The string
// only writes: nothing here ever asks a terminal for its clipboard.
#pragma once

#include <string>
#include <string_view>

namespace tarvesto {

/// The Ms format of the loaded entry of the terminal type, or OSC 52 for a
/// terminal known to take it; empty where the terminal takes none.
std::string clipboard_format(std::string_view terminal_type);

/// The bytes that put the text on the clipboard ("c") by the format.
std::string clipboard_sequence(const std::string& format, std::string_view text);

/// The bytes in base64 (RFC 4648), padded with "=".
std::string base64_encoded(std::string_view bytes);

}  // namespace tarvesto
