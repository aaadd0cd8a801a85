/*
 * Loads a terminal type's terminfo entry just long enough to copy out one string.
 */
#include "e2e/terminfo_keys.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace tarvesto::e2e {

std::string terminfo_string(const std::string& term, const char* capability) {
  int error = 0;
  if (setupterm(term.c_str(), STDERR_FILENO, &error) != OK) {
    throw std::runtime_error("no terminfo entry for " + term);
  }
  const char* value = tigetstr(capability);
  // tigetstr gives -1, not null, for a name that is no string capability.
  const bool listed = value != nullptr && reinterpret_cast<std::intptr_t>(value) != -1;
  std::string text = listed ? value : "";
  // Frees the memory value points into, so text is copied first.
  del_curterm(cur_term);
  return text;
}

}  // namespace tarvesto::e2e
