/*
 * Passes typed lines through text_to_number and values through number_to_text, leaving the parsing
 * and formatting to them.
 */
#include "console/number_io.h"

#include "console/number_text.h"

namespace tarvesto {

Real read_number(Console& console, std::string_view prompt, bool keep_line) {
  return text_to_number(console.read_line(prompt, keep_line));
}

void write_number(Console& console, Real value) { console.write_text(number_to_text(value) + ' '); }

}  // namespace tarvesto
