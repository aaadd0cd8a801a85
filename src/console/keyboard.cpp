#include "console/keyboard.h"

namespace tarvesto {

std::string ScriptedKeyboard::read_key() {
  const std::size_t left = script_.size() - next_;
  if (left == 0 || (left == 1 && script_[next_] == '\0')) {
    next_ = script_.size();
    throw InputClosed();
  }
  const std::size_t length = script_[next_] == '\0' ? 2 : 1;
  std::string key = script_.substr(next_, length);
  next_ += length;
  return key;
}

}  // namespace tarvesto
