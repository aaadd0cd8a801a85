/*
 * A typed line goes through text_to_number, with a withdrawn question kept apart from 0; number
 * and blank go out joined, so they wrap together.
 */
#include "console/number_io.h"

#include <string>

#include "console/number_text.h"

namespace tarvesto {

std::optional<Real> read_number(Console& console, std::string_view prompt, bool keep_line) {
  const std::optional<std::string> answer = console.read_line(prompt, keep_line);
  if (!answer) {
    return std::nullopt;
  }
  return text_to_number(*answer);
}

void write_number(Console& console, Real value) { console.write_text(number_to_text(value) + ' '); }

}  // namespace tarvesto
