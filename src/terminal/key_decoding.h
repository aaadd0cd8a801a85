// Turning the bytes that a terminal sends into the program's keys.
//
// Bytes are fed one at a time. A byte that cannot begin a longer sequence
// becomes a key at once. Esc and the first bytes of an escape sequence or of
// a UTF-8 character are held until the sequence is complete, or until the
// caller has seen no byte for escape_delay and calls flush: a lone Esc is
// then the key 27. Every sequence becomes exactly one key, never loose
// characters: a known one its key, any other one a single extended key.
// Backspace is 8 whether the terminal sends ^H or ^?, Enter is 13 whether it
// sends CR or LF. In UTF-8 mode a character of the code page's upper half
// arrives as its code page 437 byte; every other character, and every
// malformed byte, is an extended key. Nothing here knows a terminal library:
// the caller hands in the sequences that its terminal description lists.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvesto {

/// How long a lone Esc waits for the rest of a sequence.
inline constexpr std::chrono::milliseconds escape_delay{25};

/// PC scan codes of the extended keys that terminals report.
namespace scan {
inline constexpr unsigned char f1 = 59;  // F2 to F10 follow: 60 to 68
inline constexpr unsigned char f11 = 133;
inline constexpr unsigned char f12 = 134;
inline constexpr unsigned char home = 71;
inline constexpr unsigned char up = 72;
inline constexpr unsigned char page_up = 73;
inline constexpr unsigned char left = 75;
inline constexpr unsigned char right = 77;
inline constexpr unsigned char end = 79;
inline constexpr unsigned char down = 80;
inline constexpr unsigned char page_down = 81;
inline constexpr unsigned char insert = 82;
inline constexpr unsigned char del = 83;
inline constexpr unsigned char back_tab = 15;
/// Ctrl-@, which terminals send as the byte 0.
inline constexpr unsigned char ctrl_at = 3;
/// Any key that has no PC scan code of its own.
inline constexpr unsigned char other = 0;
}  // namespace scan

/// The key text of an extended key: NUL, then the scan code.
std::string extended_key(unsigned char scan_code);

/// The bytes that a terminal sends for one key, and that key.
struct KeySequence {
  std::string bytes;
  std::string key;
};

/// A terminfo key capability and the key that it stands for.
struct KeyCapability {
  const char* name;
  std::string key;
};

/// The terminfo capabilities from which a terminal's own sequences are read.
const std::vector<KeyCapability>& key_capabilities();

/// Sequences that terminals send whatever their terminfo entry says: the
/// arrows, editing and function keys of the VT220, xterm, rxvt and the Linux
/// console, in both cursor modes, and the application keypad.
const std::vector<KeySequence>& common_key_sequences();

class KeyDecoder {
 public:
  /// For the same bytes a later sequence wins over an earlier one, so a
  /// terminal's own list goes after the common one. Sequences that do not
  /// begin with Esc are left out: single bytes keep their fixed meaning.
  KeyDecoder(const std::vector<KeySequence>& sequences, bool utf8);

  /// Takes one byte that the terminal sent.
  void feed(unsigned char byte);
  /// Ends a held sequence because no more bytes came for it.
  void flush();
  /// True while bytes are held that a further byte could complete.
  [[nodiscard]] bool holds_partial() const { return !partial_.empty(); }
  /// The oldest key not taken yet, if any.
  std::optional<std::string> take_key();

 private:
  void feed_first(unsigned char byte);
  void feed_escape(unsigned char byte);
  void feed_utf8(unsigned char byte);
  /// What the held escape bytes amount to so far.
  enum class Escape { incomplete, complete, broken };
  [[nodiscard]] Escape judge_escape() const;
  [[nodiscard]] bool is_prefix_of_sequence() const;
  void finish_utf8();
  void emit(std::string key);
  void emit_other();

  /// Escape sequences to their keys.
  std::map<std::string, std::string> sequences_;
  bool utf8_;
  /// The bytes of the sequence being read.
  std::string partial_;
  /// The bytes that the held UTF-8 character still needs.
  int utf8_missing_ = 0;
  std::deque<std::string> keys_;
};

}  // namespace tarvesto
