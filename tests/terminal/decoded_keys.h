// What the decoder's keys and pastes look like in the tests' tables: a key
// as its text, a paste as "paste:" and its text.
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
  if (const std::string* key = std::get_if<std::string>(&*input)) {
    return *key;
  }
  return "paste:" + std::get<Paste>(*input).text;
}

}  // namespace tarvesto
