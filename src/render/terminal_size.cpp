/*
 * Settles rows and columns independently, each from the first source with a usable value, so one
 * may come from the kernel and the other from the environment.
 */
#include "render/terminal_size.h"

#include <algorithm>
#include <charconv>

namespace tarvesto {

namespace {

constexpr int largest_size = 65535;
constexpr TerminalSize last_resort{24, 80};

/// A whole number from 1 to 65535 and nothing else, or nothing.
std::optional<int> size_from_text(std::optional<std::string_view> text) {
  if (!text || text->empty()) {
    return std::nullopt;
  }
  int value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  // from_chars accepts no leading blank or plus sign, and stop != end refuses trailing text: "80x"
  // parses as 80 but is turned down.
  if (error != std::errc() || stop != end || value < 1 || value > largest_size) {
    return std::nullopt;
  }
  return value;
}

int choose_dimension(int reported, std::optional<std::string_view> variable, int described,
                     int fallback) {
  if (reported > 0) {
    // Too large a number is capped here but refused as text: 70000 reported gives 65535, while a
    // variable holding it is passed over.
    return std::min(reported, largest_size);
  }
  if (const std::optional<int> from_variable = size_from_text(variable)) {
    return *from_variable;
  }
  return described > 0 ? std::min(described, largest_size) : fallback;
}

}  // namespace

TerminalSize choose_terminal_size(const SizeSources& sources) {
  return {choose_dimension(sources.reported.rows, sources.lines, sources.described.rows,
                           last_resort.rows),
          choose_dimension(sources.reported.columns, sources.columns, sources.described.columns,
                           last_resort.columns)};
}

}  // namespace tarvesto
