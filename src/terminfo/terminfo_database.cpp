/*
 * Copies capabilities out of the terminfo library's current terminal, which the lookups share
 * through cur_term, and expands parametrised strings with tiparm.
 */
#include "terminfo/terminfo_database.h"

#include <term.h>

#include <cstdint>

namespace tarvesto {

namespace {

std::string terminfo_string(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for an absent string and -1 for a name that is no string capability; both
  // become empty, so values keep the positions of their names.
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) {
    return {};
  }
  return value;
}

TerminfoEntry current_entry(const std::vector<const char*>& names) {
  TerminfoEntry entry;
  entry.strings.reserve(names.size());
  for (const char* name : names) {
    entry.strings.push_back(terminfo_string(name));
  }
  entry.margins_wrap = tigetflag("am") > 0;
  entry.wrap_waits = tigetflag("xenl") > 0;
  return entry;
}

}  // namespace

std::optional<TerminfoEntry> read_terminfo_entry(const std::string& terminal_type,
                                                 const std::vector<const char*>& names) {
  TERMINAL* const previous = cur_term;
  int error = 0;
  // Given an error pointer, setupterm returns on failure instead of ending the program.
  if (setupterm(terminal_type.empty() ? nullptr : terminal_type.c_str(), -1, &error) != 0) {
    set_curterm(previous);
    return std::nullopt;
  }
  TerminfoEntry entry = current_entry(names);
  // The strings are copied by now, since del_curterm frees the library's own.
  TERMINAL* const read_one = set_curterm(previous);
  if (read_one != previous) {
    del_curterm(read_one);
  }
  return entry;
}

std::optional<TerminfoEntry> loaded_terminfo_entry(const std::vector<const char*>& names) {
  if (cur_term == nullptr) {
    return std::nullopt;
  }
  return current_entry(names);
}

std::string terminfo_expanded(const std::string& format, long first, long second) {
  if (format.empty()) {
    return {};
  }
  const char* text = tiparm(format.c_str(), first, second);
  // Copied because a later tiparm call may overwrite the buffer.
  return text == nullptr ? std::string() : std::string(text);
}

}  // namespace tarvesto
