/*
 * Collects the size from the kernel, the environment and, last, the terminfo numbers, and leaves
 * the choice among them to choose_terminal_size.
 */
#include "terminal/size_reading.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "terminfo/terminfo_entry.h"

namespace tarvesto {

namespace {

// An unset variable gives nullopt, one set to nothing an empty view.
std::optional<std::string_view> variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

/// Gathers the sources except the terminal description.
SizeSources undescribed_sources() {
  SizeSources sources;
  winsize reported{};
  // Where standard output is no terminal the ioctl fails, and the reported size keeps its default.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &reported) == 0) {
    sources.reported = {reported.ws_row, reported.ws_col};
  }
  sources.lines = variable("LINES");
  sources.columns = variable("COLUMNS");
  return sources;
}

}  // namespace

TerminalSize read_terminal_size() {
  SizeSources sources = undescribed_sources();
  sources.described = {terminfo_number("lines"), terminfo_number("cols")};
  return choose_terminal_size(sources);
}

}  // namespace tarvesto
