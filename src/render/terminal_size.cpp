#include "render/terminal_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "terminfo/terminfo_entry.h"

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
  if (error != std::errc() || stop != end || value < 1 || value > largest_size) {
    return std::nullopt;
  }
  return value;
}

int choose_dimension(int reported, std::optional<std::string_view> variable, int described,
                     int fallback) {
  if (reported > 0) {
    return std::min(reported, largest_size);
  }
  if (const std::optional<int> from_variable = size_from_text(variable)) {
    return *from_variable;
  }
  return described > 0 ? std::min(described, largest_size) : fallback;
}

std::optional<std::string_view> variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

/// Gathers the sources except the terminal description.
SizeSources undescribed_sources() {
  SizeSources sources;
  winsize reported{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &reported) == 0) {
    sources.reported = {reported.ws_row, reported.ws_col};
  }
  sources.lines = variable("LINES");
  sources.columns = variable("COLUMNS");
  return sources;
}

}  // namespace

TerminalSize choose_terminal_size(const SizeSources& sources) {
  return {choose_dimension(sources.reported.rows, sources.lines, sources.described.rows,
                           last_resort.rows),
          choose_dimension(sources.reported.columns, sources.columns, sources.described.columns,
                           last_resort.columns)};
}

TerminalSize read_terminal_size() {
  SizeSources sources = undescribed_sources();
  sources.described = {terminfo_number("lines"), terminfo_number("cols")};
  return choose_terminal_size(sources);
}

}  // namespace tarvesto
