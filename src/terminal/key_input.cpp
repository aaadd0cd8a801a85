#include "terminal/key_input.h"

namespace tarvesto {

KeyInput::KeyInput(const std::vector<KeySequence>& sequences, bool utf8, bool ask_status)
    : decoder_(sequences, utf8), ask_status_(ask_status) {}

std::string KeyInput::start() const { return ask_status_ ? std::string(status_request) : ""; }

std::string KeyInput::receive(std::string_view bytes) {
  for (const char byte : bytes) {
    decoder_.feed(static_cast<unsigned char>(byte));
  }
  if (decoder_.take_status_answers() > 0) {
    answered_ = true;
  }
  // A request sent before these bytes came proves nothing about them.
  if (!ask_status_ || !decoder_.holds_partial() || decoder_.holds_begun() == fenced_hold_) {
    return "";
  }
  fenced_hold_ = decoder_.holds_begun();
  return std::string(status_request);
}

std::optional<std::chrono::milliseconds> KeyInput::wait_limit() const {
  if (!decoder_.holds_partial() || (ask_status_ && answered_)) {
    return std::nullopt;
  }
  return unanswered_wait;
}

void KeyInput::wait_expired() { decoder_.settle(); }

}  // namespace tarvesto
