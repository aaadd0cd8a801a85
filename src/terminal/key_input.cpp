/*
 * Passes terminal bytes to the decoder and counts status requests still owed, so that an answer,
 * or else the caller's expired wait, decides held bytes.
 */
#include "terminal/key_input.h"

#include <algorithm>

namespace tarvesto {

KeyInput::KeyInput(const std::vector<KeySequence>& sequences, bool utf8, bool ask_status)
    : decoder_(sequences, utf8), ask_status_(ask_status) {}

std::string KeyInput::start() {
  if (!ask_status_) {
    return "";
  }
  ++unanswered_;
  return std::string(status_request);
}

std::string KeyInput::receive(std::string_view bytes) {
  for (const char byte : bytes) {
    decoder_.feed(static_cast<unsigned char>(byte));
  }
  if (const int answers = decoder_.take_status_answers(); answers > 0) {
    answered_ = true;
    // An answer arriving after wait_expired zeroed the count would make it -1, and the next
    // request would then count as 0.
    unanswered_ = std::max(0, unanswered_ - answers);
  }
  // An answer still to come already fences every byte that arrived before it.
  if (!ask_status_ || !decoder_.holds_partial() || unanswered_ > 0) {
    return "";
  }
  ++unanswered_;
  return std::string(status_request);
}

std::optional<std::chrono::milliseconds> KeyInput::wait_limit() const {
  if (!decoder_.holds_partial()) {
    return std::nullopt;
  }
  return ask_status_ && answered_ ? lost_answer_wait : unanswered_wait;
}

void KeyInput::wait_expired() {
  decoder_.settle();
  // Left above 0, this would keep receive from asking again about bytes held later.
  unanswered_ = 0;
}

}  // namespace tarvesto
