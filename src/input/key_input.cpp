#include "input/key_input.h"

#include <algorithm>

namespace tarvesto {

namespace {

/// The mode number of synchronized output.
constexpr int synchronized_output_mode = 2026;

}  // namespace

KeyInput::KeyInput(const std::vector<KeySequence>& sequences, bool utf8, bool ask_status)
    : decoder_(sequences, utf8), ask_status_(ask_status) {
  if (!ask_status_) {
    synchronized_ = false;  // a terminal that is never asked tells nothing
  }
}

std::string KeyInput::start() {
  if (!ask_status_ || !asking_) {
    return "";
  }
  return std::string(synchronized_output_request) + ask();
}

std::string KeyInput::receive(std::string_view bytes, KeyClock::time_point now) {
  for (const char byte : bytes) {
    decoder_.feed(static_cast<unsigned char>(byte));
  }
  take_answers();
  if (decoder_.holds_partial() || decoder_.in_paste()) {
    held_since_ = now;
  }
  // An answer still to come already fences every byte that arrived before
  // it; a paste is ended by its own end, not by an answer.
  if (!ask_status_ || !asking_ || !decoder_.holds_partial() || unanswered_ > 0) {
    return "";
  }
  return ask();
}

std::optional<std::chrono::milliseconds> KeyInput::wait_limit() const {
  if (decoder_.in_paste()) {
    return paste_wait;
  }
  if (!decoder_.holds_partial()) {
    return std::nullopt;
  }
  return ask_status_ && answered_ ? lost_answer_wait : unanswered_wait;
}

std::optional<KeyClock::time_point> KeyInput::deadline() const {
  const std::optional<std::chrono::milliseconds> limit = wait_limit();
  if (!limit) {
    return std::nullopt;
  }
  return held_since_ + *limit;
}

void KeyInput::wait_expired() {
  const bool paste = decoder_.in_paste();
  decoder_.settle();
  take_answers();
  if (!paste) {
    // Waited for once: lost, not waited for again at the end.
    unanswered_ = 0;
    owed_ = 0;
  }
}

std::chrono::milliseconds KeyInput::answer_bound() const {
  return answered_ ? lost_answer_wait : unanswered_wait;
}

void KeyInput::take_answers() {
  for (const ModeReport& report : decoder_.take_mode_reports()) {
    if (report.mode == synchronized_output_mode) {
      synchronized_ = report.value == 1 || report.value == 2;
    }
  }
  const int answers = decoder_.take_status_answers();
  if (answers == 0) {
    return;
  }
  answered_ = true;
  // The question at start was asked before the first request: no mode
  // report can follow a status answer.
  synchronized_ = synchronized_.value_or(false);
  unanswered_ = std::max(0, unanswered_ - answers);
  owed_ = std::max(0, owed_ - answers);
}

std::string KeyInput::ask() {
  ++unanswered_;
  ++owed_;
  return std::string(status_request);
}

}  // namespace tarvesto
