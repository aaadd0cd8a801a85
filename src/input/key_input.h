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
// (lost_answer_wait, longer than any split to be waited out). The wait
// counts from the last byte that arrived: nothing but bytes moves its
// deadline. Every request's answer is owed until it comes, so that the
// program reads it before it gives the terminal back; but once a wait for
// it ran out the answer is taken for lost and owed no more, so that no
// answer is waited for twice (a late one is still read as a reply). Once the
// program is about to give the terminal back (stop_asking), nothing more is
// asked.
//
// A paste is ended by its own end, never by an answer; one whose end has
// not come paste_wait after its last byte never will (a terminal sends a
// paste in one burst, its end with it): it is settled as unended, which no
// line takes, and what comes after it is keys again. That wait decides no
// answer.
//
// At start the terminal is also asked whether it has synchronized output
// (DECRQM for mode 2026), before the first status request: its answer, or
// the status answer after the question when it has none, tells.
//
// It holds the decoder, feeds it every byte and reads the answers out of
// it; the keys are the decoder's own, taken as they are. This holds no
// platform code: the caller moves the bytes both ways, says when they came
// and waits as deadline says.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/key_decoding.h"

namespace tarvesto {

/// The clock that the waits for held bytes are measured by.
using KeyClock = std::chrono::steady_clock;

/// The request whose answer fences the held bytes.
inline constexpr std::string_view status_request = "\x1b[5n";

/// The question whether the terminal has synchronized output.
inline constexpr std::string_view synchronized_output_request = "\x1b[?2026$p";

/// How long held bytes wait on a terminal that has never answered: a
/// sequence split by up to this long still arrives whole there.
inline constexpr std::chrono::milliseconds unanswered_wait{1000};

/// How long held bytes wait for an answer from a terminal that has
/// answered before; only a lost answer lets it pass.
inline constexpr std::chrono::milliseconds lost_answer_wait{3000};

/// How long a paste waits for its end after its last byte came.
inline constexpr std::chrono::milliseconds paste_wait{500};

class KeyInput {
 public:
  /// ask_status: the terminal understands the status request.
  KeyInput(const std::vector<KeySequence>& sequences, bool utf8, bool ask_status);

  /// The bytes read as control keys outside a paste (see KeyDecoder).
  void set_control_bytes(std::vector<ControlByte> bytes) {
    decoder_.set_control_bytes(std::move(bytes));
  }
  /// What to send the terminal before the first read, so that it has
  /// answered once by the time a key is pressed.
  std::string start();
  /// Takes bytes that the terminal sent at the time now; returns what to
  /// send back to it (the status request, or nothing).
  std::string receive(std::string_view bytes, KeyClock::time_point now = {});
  /// How long the held bytes may wait, from the last byte, before they are
  /// decided; nullopt: nothing is held, wait for ever.
  [[nodiscard]] std::optional<std::chrono::milliseconds> wait_limit() const;
  /// When the held bytes are to be decided; nullopt: wait for ever.
  [[nodiscard]] std::optional<KeyClock::time_point> deadline() const;
  /// The deadline passed without a byte: a paste is settled unended; held
  /// bytes are decided, and every answer still to come is taken for lost.
  void wait_expired();
  /// True once the terminal answered a status request.
  [[nodiscard]] bool has_answered() const { return answered_; }
  /// How many requests sent have not been answered yet.
  [[nodiscard]] int answers_owed() const { return owed_; }
  /// The longest wait for the answers owed before the terminal is given
  /// back.
  [[nodiscard]] std::chrono::milliseconds answer_bound() const;
  /// The terminal is about to be given back: nothing more is asked.
  void stop_asking() { asking_ = false; }
  /// The terminal is the program's again.
  void resume_asking() { asking_ = true; }
  /// Whether the terminal has synchronized output; nullopt until it tells.
  [[nodiscard]] std::optional<bool> synchronized_output() const { return synchronized_; }
  /// The oldest key or paste not taken yet, if any.
  std::optional<KeyboardInput> take_key() { return decoder_.take_key(); }
  /// The control keys typed since the last call, oldest first.
  std::vector<ControlKey> take_control_keys() { return decoder_.take_control_keys(); }

 private:
  void take_answers();
  std::string ask();

  /// What the bytes mean; the fence only decides when to ask.
  KeyDecoder decoder_;
  bool ask_status_;
  bool asking_ = true;
  bool answered_ = false;
  /// Requests sent whose answers the fence still waits for.
  int unanswered_ = 0;
  /// Requests sent whose answers have not come, waited for or not.
  int owed_ = 0;
  /// When the last byte came while something was held.
  KeyClock::time_point held_since_{};
  std::optional<bool> synchronized_;
};

}  // namespace tarvesto
