// Turning the bytes that a terminal sends into the program's keys.
//
// Bytes are fed one at a time and read by the grammar of ECMA-48: a control
// sequence (Esc "[", parameter bytes 0x30-0x3F, intermediate bytes
// 0x20-0x2F, one final byte 0x40-0x7E), SS3 (Esc "O" and one byte, after
// parameters as old xterms send them) and the strings OSC, DCS, APC, PM and
// SOS up to ST (Esc "\") or BEL. Each is consumed whole whatever its length:
// a known sequence is its key, any other one (a key the program has no use
// for, a terminal's reply) gives nothing. Two dialects are read as their
// terminals mean them: the Linux console's Esc "[" "[" and one byte, and
// rxvt's keys that end in "$" right after their digits.
//
// There are no Alt keys: Esc followed by any byte but an introducer is Esc
// and then that key. A lone Esc, or a sequence not yet complete, is held
// until something decides it:
// - more bytes that complete it;
// - an Esc that cuts it short, and then what that Esc begins: a terminal
//   sends each sequence of its own in one piece, so a reply (status, device
//   attributes, cursor position) right behind held bytes proves that they
//   were typed, and they come out as keys; otherwise a lone Esc is Esc and a
//   longer piece is dropped;
// - a byte that cannot continue it, or settle (nothing more will come):
//   Esc alone or with its introducer is those keys, anything longer is
//   dropped.
//
// Backspace is 8 whether the terminal sends ^H or ^?, Enter is 13 whether it
// sends CR or LF. In UTF-8 mode a character of the code page's upper half
// arrives as its code page 437 byte; every other character, and every
// malformed byte, is an extended key. Nothing here knows a terminal library:
// the caller hands in the sequences that its terminal description lists.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "terminal/key_sequences.h"

namespace tarvesto {

class KeyDecoder {
 public:
  /// For the same bytes a later sequence wins over an earlier one, so a
  /// terminal's own list goes after the common one. Sequences that do not
  /// begin with Esc are left out: single bytes keep their fixed meaning.
  KeyDecoder(const std::vector<KeySequence>& sequences, bool utf8);

  /// Takes one byte that the terminal sent.
  void feed(unsigned char byte);
  /// Decides what is held, because no more bytes will come for it.
  void settle();
  /// True while bytes are held that a further byte could complete.
  [[nodiscard]] bool holds_partial() const { return state_ != State::ground; }
  /// How many answers to a status request arrived since the last call.
  int take_status_answers();
  /// The oldest key not taken yet, if any.
  std::optional<std::string> take_key();

 private:
  enum class State {
    ground,
    escape,
    control_sequence,
    linux_key,
    single_shift,
    string,
    string_escape,
    utf8,
  };

  void feed_state(unsigned char byte);
  void feed_ground(unsigned char byte);
  void feed_escape(unsigned char byte);
  void feed_control_sequence(unsigned char byte);
  void feed_linux_key(unsigned char byte);
  void feed_single_shift(unsigned char byte);
  void feed_string(unsigned char byte);
  void feed_string_escape(unsigned char byte);
  void feed_utf8(unsigned char byte);
  void begin_hold(State state, unsigned char byte);
  void keep(unsigned char byte, State next);
  [[nodiscard]] bool ends_rxvt_key(unsigned char byte) const;
  /// An Esc cut the held bytes short: they wait for what it begins.
  void cut_by_escape();
  /// A byte that cannot continue the held bytes: decide them, then the
  /// byte starts afresh.
  void break_off(unsigned char byte);
  void finish_sequence(unsigned char final_byte);
  void finish(const std::optional<std::string>& key, bool reply);
  void settle_held();
  void resolve_owed(bool typed);
  void release(const std::string& bytes, bool typed);
  void finish_utf8();
  void emit(std::string key);
  void emit_other();

  /// Escape sequences to their keys.
  std::map<std::string, std::string> sequences_;
  bool utf8_;
  State state_ = State::ground;
  /// The first bytes of the sequence or character being read.
  std::string held_;
  /// False once the held sequence grew past what is kept of it.
  bool held_whole_ = true;
  /// Held pieces that an Esc cut short, oldest first, waiting for what the
  /// last Esc begins.
  std::deque<std::string> owed_;
  /// The bytes that the held UTF-8 character still needs.
  int utf8_missing_ = 0;
  int status_answers_ = 0;
  std::deque<std::string> keys_;
};

}  // namespace tarvesto
