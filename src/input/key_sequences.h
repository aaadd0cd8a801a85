// The byte sequences that terminals send for keys, and the keys they stand
// for.
//
// A terminal's own sequences come from its terminfo entry, through the
// capabilities listed here; the common ones are sent by terminals whatever
// their entry says. Every sequence of either list begins with Esc, except
// the single bytes of Backspace, whose meaning the decoder fixes anyway.
#pragma once

#include <string>
#include <vector>

namespace tarvesto {

/// The bytes that a terminal sends for one key, and that key.
struct KeySequence {
  std::string bytes;
  std::string key;
};

/// A terminfo key capability and the key that it stands for.
struct KeyCapability {
  const char* name;
  std::string key;
};

/// The terminfo capabilities from which a terminal's own sequences are read.
const std::vector<KeyCapability>& key_capabilities();

/// Sequences that terminals send whatever their terminfo entry says: the
/// arrows, editing and function keys of the VT220, xterm, rxvt and the Linux
/// console, in both cursor modes, and the application keypad.
const std::vector<KeySequence>& common_key_sequences();

}  // namespace tarvesto
