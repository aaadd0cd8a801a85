/*
 * Picks each dimension from the first source that gives a usable value. read_terminal_size
 * consults all the sources, while SizeWhileOpening works without the terminal description, clamps
 * the result and publishes it in the environment until it is destroyed. While it lives, a
 * dimension that the kernel reports as 0 is therefore read from the values it set.
 */
#include "terminal/terminal_size.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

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
  // from_chars takes no leading space or plus sign and flags overflow; "80x" stops before the end,
  // and "-5" parses but is below 1.
  if (error != std::errc() || stop != end || value < 1 || value > largest_size) {
    return std::nullopt;
  }
  return value;
}

int choose_dimension(int reported, std::optional<std::string_view> variable, int described,
                     int fallback) {
  // Rows and columns are settled apart: a reported 0x132 with LINES=50 gives 50x132.
  if (reported > 0) {
    return std::min(reported, largest_size);
  }
  if (const std::optional<int> from_variable = size_from_text(variable)) {
    return *from_variable;
  }
  // tigetnum gives a negative number for a missing capability, which falls through as 0 does.
  return described > 0 ? std::min(described, largest_size) : fallback;
}

std::optional<std::string_view> variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

std::optional<std::string> copy_of(std::optional<std::string_view> value) {
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

/// Gathers the sources except the terminal description.
SizeSources undescribed_sources() {
  SizeSources sources;
  winsize reported{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &reported) == 0) {
    sources.reported = {reported.ws_row, reported.ws_col};
  }
  // A view into the environment itself, good only until the variable is set again.
  sources.lines = variable("LINES");
  sources.columns = variable("COLUMNS");
  return sources;
}

void put_back(const char* name, const std::optional<std::string>& value) {
  // A variable that was unset before is removed again, not left empty.
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace

TerminalSize choose_terminal_size(const SizeSources& sources) {
  return {choose_dimension(sources.reported.rows, sources.lines, sources.described.rows,
                           last_resort.rows),
          choose_dimension(sources.reported.columns, sources.columns, sources.described.columns,
                           last_resort.columns)};
}

TerminalSize size_for_curses(TerminalSize size) {
  return {std::clamp(size.rows, 1, curses_size_limit),
          std::clamp(size.columns, 1, curses_size_limit)};
}

TerminalSize read_terminal_size() {
  SizeSources sources = undescribed_sources();
  sources.described = {tigetnum("lines"), tigetnum("cols")};
  return choose_terminal_size(sources);
}

SizeWhileOpening::SizeWhileOpening()
    : lines_(copy_of(variable("LINES"))), columns_(copy_of(variable("COLUMNS"))) {
  // The initializers have already copied the old values, and the choice is finished before setenv
  // can invalidate the views it read.
  const TerminalSize size = size_for_curses(choose_terminal_size(undescribed_sources()));
  setenv("LINES", std::to_string(size.rows).c_str(), 1);
  setenv("COLUMNS", std::to_string(size.columns).c_str(), 1);
}

SizeWhileOpening::~SizeWhileOpening() {
  put_back("LINES", lines_);
  put_back("COLUMNS", columns_);
}

}  // namespace tarvesto
