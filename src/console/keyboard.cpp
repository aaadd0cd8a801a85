/*
 * Reads a byte script as keys and pastes; next_ marks the first unread byte, and both read calls
 * advance it.
 */
#include "console/keyboard.h"

#include <algorithm>

namespace tarvesto {

Key ScriptedKeyboard::read_key() {
  for (;;) {
    if (const KeyboardInput input = read_input(); std::holds_alternative<Key>(input)) {
      return std::get<Key>(input);
    }
  }
}

KeyboardInput ScriptedKeyboard::read_input() {
  const std::size_t left = script_.size() - next_;
  if (left == 0 || (left == 1 && script_[next_] == '\0')) {
    next_ = script_.size();
    throw InputClosed();
  }
  // Tested before the key case, since the opening mark would otherwise read as the extended key
  // with scan code 200.
  if (std::string_view(script_).substr(next_).starts_with(script_paste_start)) {
    next_ += script_paste_start.size();
    return take_paste();
  }
  const std::size_t length = script_[next_] == '\0' ? 2 : 1;
  const Key key = Key::from_text(std::string_view(script_).substr(next_, length));
  next_ += length;
  return key;
}

Paste ScriptedKeyboard::take_paste() {
  // Without an end mark find gives npos, which min turns into the script's end.
  const std::size_t end = std::min(script_.find(script_paste_end, next_), script_.size());
  Paste paste{script_.substr(next_, end - next_)};
  next_ = std::min(end + script_paste_end.size(), script_.size());
  return paste;
}

}  // namespace tarvesto
