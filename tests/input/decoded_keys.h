// What the decoder's keys and pastes look like in the tests' tables: a key
// as its text, a paste as "paste:" and its text, one whose end never came
// as "unended:" and its text.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "console/keyboard.h"

namespace tarvesto {

inline std::optional<std::string> key_text(const std::optional<KeyboardInput>& input) {
  if (!input) {
    return std::nullopt;
  }
  if (const Key* key = std::get_if<Key>(&*input)) {
    return key->text();
  }
  const Paste& paste = std::get<Paste>(*input);
  return (paste.unended ? "unended:" : "paste:") + paste.text;
}

}  // namespace tarvesto
