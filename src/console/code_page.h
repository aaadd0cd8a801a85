// Code page 437: the character set of the screen's cells.
//
// Every cell byte has a glyph, the control codes 1 to 31 and 127 included
// (the PC's smileys, arrows and the like), so no cell is ever sent to a
// terminal as a control character. Code 0 shows as a blank.
#pragma once

#include <optional>
#include <string>

namespace tarvesto {

/// The Unicode character that shows a cell byte.
char32_t cp437_to_unicode(unsigned char byte);

/// The cell byte beyond ASCII whose glyph is the character, if one is.
std::optional<unsigned char> unicode_to_cp437(char32_t character);

/// Appends a Unicode character to a text in UTF-8.
void append_utf8(std::string& text, char32_t character);

}  // namespace tarvesto
