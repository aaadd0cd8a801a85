// Keys from a terminal's bytes, with Esc decided by a fence instead of a
// timer.
//
// A lone Esc could be the Esc key or the first byte of a sequence that the
// network split. After a read that leaves bytes held, the terminal is asked
// for its status (Esc "[5n") unless an answer is still to come; it answers
// after every byte that it sent before, and an answer not yet arrived comes
// after every byte that has, so when the answer comes the held bytes were
// all there was: the decoder then takes them as typed. A sequence split by
// any delay is read as its key, a lone Esc is decided within one round
// trip, and while nothing is held nothing is asked.
//
// Only while a terminal has never answered (or cannot be asked) do held
// bytes wait at most unanswered_wait before the decoder settles them. On a
// terminal that has answered, the wait ends only if an answer was lost
// (lost_answer_wait, longer than any split to be waited out). This holds
// no platform code: the caller moves the bytes both ways and waits as
// wait_limit says.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoding.h"

namespace tarvesto {

/// The request whose answer fences the held bytes.
inline constexpr std::string_view status_request = "\x1b[5n";

/// How long held bytes wait on a terminal that has never answered: a
/// sequence split by up to this long still arrives whole there.
inline constexpr std::chrono::milliseconds unanswered_wait{1000};

/// How long held bytes wait for an answer from a terminal that has
/// answered before; only a lost answer lets it pass.
inline constexpr std::chrono::milliseconds lost_answer_wait{3000};

class KeyInput {
 public:
  /// ask_status: the terminal understands the status request.
  KeyInput(const std::vector<KeySequence>& sequences, bool utf8, bool ask_status);

  /// What to send the terminal before the first read, so that it has
  /// answered once by the time a key is pressed.
  std::string start();
  /// Takes bytes that the terminal sent; returns what to send back to it
  /// (the status request, or nothing).
  std::string receive(std::string_view bytes);
  /// How long to wait for more bytes before the held ones are decided;
  /// nullopt: wait for ever.
  [[nodiscard]] std::optional<std::chrono::milliseconds> wait_limit() const;
  /// The wait_limit passed without a byte: the held bytes are decided, and
  /// an answer still to come is taken as lost.
  void wait_expired();
  /// True once the terminal answered a status request.
  [[nodiscard]] bool has_answered() const { return answered_; }
  /// The oldest key not taken yet, if any.
  std::optional<std::string> take_key() { return decoder_.take_key(); }

 private:
  KeyDecoder decoder_;
  bool ask_status_;
  bool answered_ = false;
  /// Requests sent whose answers have not come yet.
  int unanswered_ = 0;
};

}  // namespace tarvesto
