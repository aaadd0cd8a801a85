#include "terminfo/terminfo_entry.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "console/escaped_text.h"
#include "terminfo/clipboard_sequence.h"

// Last: it defines macros named after capabilities (lines, columns, ...).
#include <term.h>

namespace tarvesto {

namespace {

/// Bracketed paste where the entry does not name its strings (BE and BD,
/// an extension that only some entries carry).
constexpr std::string_view paste_brackets_on = "\x1b[?2004h";
constexpr std::string_view paste_brackets_off = "\x1b[?2004l";

/// The string without its padding ("$<5>", "$<2*/>"): delays that only
/// terminals of the past needed, and that no terminal is to see as text.
std::string without_padding(std::string_view text) {
  std::string kept;
  while (!text.empty()) {
    const std::size_t start = text.find("$<");
    const std::size_t end = text.find('>', start);
    if (start == std::string_view::npos || end == std::string_view::npos) {
      break;
    }
    kept += text.substr(0, start);
    text.remove_prefix(end + 1);
  }
  return kept + std::string(text);
}

/// The terminal type as a message may show it.
std::string terminal_type() {
  const char* type = std::getenv("TERM");
  return escape_control_characters(type != nullptr ? type : "");
}

std::string paste_string(const char* name, std::string_view standard) {
  std::string value = terminfo_string(name);
  if (value.empty() && speaks_ecma48()) {
    value = standard;
  }
  return value;
}

}  // namespace

void load_terminfo_entry(int descriptor) {
  int error = 0;
  // With a place for the error, setupterm reports instead of printing.
  if (setupterm(nullptr, descriptor, &error) != 0) {
    throw std::runtime_error("unknown terminal type '" + terminal_type() + "'");
  }
  if (terminfo_string("cup").empty()) {
    throw std::runtime_error("the terminal type '" + terminal_type() + "' cannot place the cursor");
  }
}

std::string terminfo_string(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) {
    return "";
  }
  return without_padding(value);
}

int terminfo_number(const char* name) { return tigetnum(name); }

bool speaks_ecma48() { return terminfo_string("cup").starts_with("\x1b["); }

TerminalStrings read_terminal_strings() {
  TerminalStrings strings;
  strings.take_over = terminfo_string("smcup") + terminfo_string("sgr0") + terminfo_string("smkx") +
                      paste_string("BE", paste_brackets_on);
  strings.give_back = terminfo_string("sgr0") + terminfo_string("cnorm") +
                      paste_string("BD", paste_brackets_off) + terminfo_string("rmkx") +
                      terminfo_string("rmcup");
  strings.clear = terminfo_string("clear");
  strings.cursor_move = terminfo_string("cup");
  strings.hide_cursor = terminfo_string("civis");
  const char* type = std::getenv("TERM");
  strings.clipboard = clipboard_format(type != nullptr ? type : "");
  return strings;
}

std::string move_cursor(const std::string& address, int row, int column) {
  // tparm keeps its result in storage of its own: copied at once.
  const char* bytes =
      tparm(address.c_str(), static_cast<long>(row - 1), static_cast<long>(column - 1));
  return bytes != nullptr ? without_padding(bytes) : std::string();
}

}  // namespace tarvesto
