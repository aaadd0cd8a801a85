/*
 * Wraps the curses terminfo calls so that callers see only std::string and exceptions. The lookups
 * work on the library's current terminal, so an entry must be loaded first.
 */
#include "terminfo_entry.h"

#include <curses.h>
#include <term.h>

#include <cstdint>
#include <stdexcept>

namespace tarvesto::bench {

void load_terminfo_entry(const std::string& terminal_type) {
  int error = 0;
  // Passing an error pointer makes setupterm return on failure; with a null one it would print a
  // message and exit.
  if (setupterm(terminal_type.c_str(), -1, &error) != OK) {
    throw std::runtime_error("no terminfo entry for " + terminal_type);
  }
}

std::string terminfo_string(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr returns null for an absent capability and -1 for a name that is no string capability.
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) {
    return {};
  }
  return value;
}

std::string terminfo_expanded(const std::string& format, long first, long second) {
  if (format.empty()) {
    return {};
  }
  const char* text = tiparm(format.c_str(), first, second);
  return text == nullptr ? std::string() : std::string(text);
}

}  // namespace tarvesto::bench
