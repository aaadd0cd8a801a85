/*
 * Builds the key list of each terminal type once, on the first call, and hands later callers the
 * same lists.
 */
#include "terminal_key_lists.h"

#include <term.h>
#include <unistd.h>

#include <cstdint>

namespace tarvesto::fuzz {

namespace {

std::vector<KeySequence> key_list(const std::string& term) {
  std::vector<KeySequence> sequences = common_key_sequences();
  int error = 0;
  // Given an error pointer, setupterm returns on an unknown type instead of ending the program.
  if (setupterm(term.c_str(), STDERR_FILENO, &error) != 0) {
    return sequences;
  }
  for (const KeyCapability& capability : key_capabilities()) {
    const char* value = tigetstr(capability.name);
    // tigetstr gives null for a capability the type lacks and -1 for a name that is no string
    // capability.
    if (value != nullptr && reinterpret_cast<std::intptr_t>(value) != -1) {
      sequences.push_back({value, capability.key});
    }
  }
  // Frees what setupterm allocated before the next type is loaded.
  del_curterm(cur_term);
  return sequences;
}

}  // namespace

const std::vector<TerminalKeyList>& terminal_key_lists() {
  static const std::vector<TerminalKeyList> lists = [] {
    std::vector<TerminalKeyList> all;
    for (const char* term :
         {"xterm", "xterm-256color", "screen", "screen-256color", "tmux-256color", "linux", "vt100",
          "vt220", "rxvt", "rxvt-unicode", "putty", "st-256color", "konsole", "ansi"}) {
      all.push_back({term, key_list(term)});
    }
    return all;
  }();
  return lists;
}

}  // namespace tarvesto::fuzz
