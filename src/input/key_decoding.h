// Turning the bytes that a terminal sends into the program's keys.
//
// Bytes are fed one at a time and read by the grammar of ECMA-48: a control
// sequence (Esc "[", parameter bytes 0x30-0x3F, intermediate bytes
// 0x20-0x2F, one final byte 0x40-0x7E), SS3 (Esc "O" and one byte, after
// parameters as old xterms send them) and the strings OSC, DCS, APC, PM and
// SOS up to ST (Esc "\") or BEL. The 8-bit introducers (CSI 0x9B, SS3 0x8F,
// DCS 0x90, OSC 0x9D, SOS 0x98, PM 0x9E, APC 0x9F, ST 0x9C; raw outside
// UTF-8, as U+0080-U+009F in it) are read as Esc and their 7-bit byte. Each
// sequence is consumed whole whatever its length: a known sequence is its
// key, any other one (a key the program has no use for, a terminal's reply)
// gives nothing. Two dialects are read as their terminals mean them: the
// Linux console's Esc "[" "[" and one byte, and rxvt's keys that end in "$"
// right after their digits.
//
// A sequence that the terminal's list names wins over the grammar: Esc "P"
// is F1 on a vt52, not the start of a string, and a listed key that the
// grammar would end early or late is read to its own end.
//
// There are no Alt keys: Esc followed by a character that begins no
// sequence is what a terminal sends for Alt with that key, and the pair
// gives nothing. A lone Esc, or a sequence not yet complete, is held until
// something decides it:
// - more bytes that complete it;
// - an Esc that cuts it short, and then what that Esc begins: a terminal
//   sends each sequence of its own in one piece, so a reply (status, device
//   attributes, cursor position, mode report) or a paste right behind held
//   bytes proves that they were typed; a lone Esc is Esc, and Esc with more
//   after it is Alt with the character after the Esc and then those keys.
//   Otherwise a lone Esc is Esc and a longer piece is dropped;
// - a byte that cannot continue it, or settle (nothing more will come): a
//   lone Esc is Esc, anything longer gives nothing.
//
// A bracketed paste (Esc "[200~" up to Esc "[201~") is one Paste, never
// keys. Only that 7-bit end ends it: every other byte up to it is its text,
// an Esc, a control character and an 8-bit introducer (in its 7-bit form,
// Esc and its byte) included, so that no pasted byte can end it early and
// have the rest act as keys. A status answer inside it still counts. A paste
// whose end never comes is settled cut and unended, which no line takes.
//
// The bytes that the terminal's line discipline would turn into signals
// (interrupt, quit, suspend) are read by the program instead: outside a
// paste each is taken out of the stream wherever it stands, as the line
// discipline would have taken it, and handed on as a ControlKey; inside a
// paste it is text.
//
// Backspace is 8 whether the terminal sends ^H or ^?, Enter is 13 whether it
// sends CR or LF. In UTF-8 mode a character of the code page's upper half
// arrives as its code page 437 byte; every other character, and every
// malformed byte, is an extended key. Nothing here knows a terminal library:
// the caller hands in the sequences that its terminal description lists.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/keyboard.h"
#include "input/key_sequences.h"

namespace tarvesto {

/// A terminal's answer to a mode request (DECRPM): the mode and its state.
struct ModeReport {
  int mode = 0;
  int value = 0;

  friend bool operator==(const ModeReport&, const ModeReport&) = default;
};

/// What a byte that would be a signal stands for.
enum class ControlKey { interrupt, quit, suspend };

/// A byte of the terminal's that stands for a ControlKey.
struct ControlByte {
  unsigned char byte = 0;
  ControlKey key = ControlKey::interrupt;
};

class KeyDecoder {
 public:
  /// For the same bytes a later sequence wins over an earlier one, so a
  /// terminal's own list goes after the common one. Sequences that begin
  /// with neither Esc nor an 8-bit introducer are left out: single bytes
  /// keep their fixed meaning.
  KeyDecoder(const std::vector<KeySequence>& sequences, bool utf8);

  /// The bytes read as control keys outside a paste; none by default.
  void set_control_bytes(std::vector<ControlByte> bytes) { control_bytes_ = std::move(bytes); }
  /// Takes one byte that the terminal sent.
  void feed(unsigned char byte);
  /// Decides what is held, because no more bytes will come for it; a paste
  /// whose end never came ends here.
  void settle();
  /// True while bytes are held that a further byte could complete; never
  /// inside a paste.
  [[nodiscard]] bool holds_partial() const;
  /// True while a paste is being read.
  [[nodiscard]] bool in_paste() const { return state_ == State::paste; }
  /// How many answers to a status request arrived since the last call.
  int take_status_answers();
  /// The mode reports that arrived since the last call, oldest first.
  std::vector<ModeReport> take_mode_reports();
  /// The control keys typed since the last call, oldest first.
  std::vector<ControlKey> take_control_keys();
  /// The oldest key or paste not taken yet, if any.
  std::optional<KeyboardInput> take_key();

 private:
  enum class State {
    ground,
    escape,
    control_sequence,
    linux_key,
    single_shift,
    string,
    string_escape,
    /// A proper beginning of a listed sequence (or a listed one that a
    /// longer one extends), read apart from the grammar.
    listed,
    paste,
  };

  /// True when the byte is a control key, taken out of the stream.
  bool take_control(unsigned char byte);
  /// An 8-bit introducer, by its 7-bit byte.
  void feed_introducer(unsigned char seven);
  void feed_utf8(unsigned char byte);
  void take_character(const std::string& bytes);
  void feed_character(const std::string& bytes, const std::string& key);
  void feed_byte(unsigned char byte);
  void feed_state(unsigned char byte);
  void feed_grammar(unsigned char byte);
  void feed_ground(unsigned char byte);
  void feed_escape(unsigned char byte);
  void feed_control_sequence(unsigned char byte);
  void feed_linux_key(unsigned char byte);
  void feed_single_shift(unsigned char byte);
  void feed_string(unsigned char byte);
  void feed_string_escape(unsigned char byte);
  void feed_paste(unsigned char byte);
  /// The key of a listed sequence; null for bytes that are none.
  [[nodiscard]] const std::string* listed_key(const std::string& bytes) const;
  /// The bytes, two or more, are a proper beginning of a listed sequence.
  [[nodiscard]] bool begins_listed(const std::string& bytes) const;
  /// True when the byte continues or completes a listed sequence.
  bool take_listed(unsigned char byte);
  /// The listed reading goes no further: its key, or the grammar's reading.
  void end_listed();
  /// Feeds bytes again through the grammar alone.
  void replay(const std::string& bytes);
  void begin_hold(State state, unsigned char byte);
  void keep(unsigned char byte, State next);
  [[nodiscard]] bool ends_rxvt_key(unsigned char byte) const;
  /// An Esc cut the held bytes short: they wait for what it begins.
  void cut_by_escape();
  /// A byte that cannot continue the held bytes: decide them, then the
  /// byte starts afresh.
  void break_off(unsigned char byte);
  void finish_sequence(unsigned char final_byte);
  void note_reply();
  void finish(const std::optional<std::string>& key, bool reply);
  void settle_held();
  void resolve_owed(bool typed);
  void release(const std::string& bytes, bool typed);
  void emit_typed(const std::string& bytes, std::size_t from);
  [[nodiscard]] std::size_t unit_length(const std::string& bytes, std::size_t at) const;
  void add_paste_text(std::string_view text);
  void end_paste(bool ended);
  void emit(const std::string& key);
  void emit(Paste paste);

  /// Escape sequences to their keys, sorted by their bytes, which also
  /// finds the beginnings of sequences: made in a few allocations, where a
  /// tree of them and one of their beginnings took one a node.
  std::vector<std::pair<std::string, std::string>> sequences_;
  bool utf8_;
  State state_ = State::ground;
  /// True while bytes are fed again to the grammar alone.
  bool replaying_ = false;
  /// The first bytes of the sequence being read.
  std::string held_;
  /// False once the held sequence grew past what is kept of it.
  bool held_whole_ = true;
  /// Held pieces that an Esc cut short, oldest first, waiting for what the
  /// last Esc begins.
  std::deque<std::string> owed_;
  /// The bytes so far of a UTF-8 character, and how many it has in all.
  std::string pending_;
  std::size_t pending_length_ = 0;
  /// The paste being read, and the bytes from an Esc in it that may begin
  /// its end or a status answer.
  Paste paste_;
  std::string paste_tail_;
  int status_answers_ = 0;
  std::vector<ModeReport> mode_reports_;
  std::vector<ControlByte> control_bytes_;
  std::vector<ControlKey> control_keys_;
  std::deque<KeyboardInput> keys_;
};

}  // namespace tarvesto
