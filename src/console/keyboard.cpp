#include "console/keyboard.h"

#include <algorithm>

namespace tarvesto {

std::string ScriptedKeyboard::read_key() {
  for (;;) {
    if (KeyboardInput input = read_input(); std::holds_alternative<std::string>(input)) {
      return std::get<std::string>(std::move(input));
    }
  }
}

KeyboardInput ScriptedKeyboard::read_input() {
  const std::size_t left = script_.size() - next_;
  if (left == 0 || (left == 1 && script_[next_] == '\0')) {
    next_ = script_.size();
    throw InputClosed();
  }
  if (std::string_view(script_).substr(next_).starts_with(script_paste_start)) {
    next_ += script_paste_start.size();
    return take_paste();
  }
  const std::size_t length = script_[next_] == '\0' ? 2 : 1;
  std::string key = script_.substr(next_, length);
  next_ += length;
  return key;
}

Paste ScriptedKeyboard::take_paste() {
  const std::size_t end = std::min(script_.find(script_paste_end, next_), script_.size());
  Paste paste{script_.substr(next_, end - next_)};
  next_ = std::min(end + script_paste_end.size(), script_.size());
  return paste;
}

}  // namespace tarvesto
