#include "terminal/key_decoding.h"

#include <algorithm>
#include <array>
#include <utility>

#include "console/code_page.h"
#include "console/keys.h"

namespace tarvesto {

namespace {

constexpr unsigned char escape_byte = 0x1B;
constexpr unsigned char bell_byte = 0x07;
constexpr unsigned char cancel_byte = 0x18;
constexpr unsigned char substitute_byte = 0x1A;
/// How much of a held sequence is kept: more than any key's sequence and
/// than a typed line, so that a string of any length costs no memory.
constexpr std::size_t kept_bytes = 256;

bool is_parameter_byte(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool is_intermediate_byte(unsigned char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool is_final_byte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool is_digit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

/// OSC, DCS, APC, PM and SOS: each runs up to ST or BEL.
bool is_string_introducer(unsigned char byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}

/// A terminal's answer to a request: device status or cursor position
/// report, or its device attributes. Known keys are looked up first.
bool is_reply(const std::string& sequence, unsigned char final_byte) {
  if (sequence.size() < 3 || sequence[1] != '[') {
    return false;
  }
  const std::string parameters = sequence.substr(2, sequence.size() - 3);
  switch (final_byte) {
    case 'n':
      return true;
    case 'c':
      return !parameters.empty() && (parameters[0] == '?' || parameters[0] == '>');
    case 'R':
      return parameters.find(';') != std::string::npos &&
             std::all_of(parameters.begin(), parameters.end(), [](char byte) {
               return is_digit(static_cast<unsigned char>(byte)) || byte == ';';
             });
    default:
      return false;
  }
}

/// The upper half of the code page only: a glyph of a control code (the
/// arrow that shows 27, say) must not arrive as that control key.
std::optional<unsigned char> upper_cp437_byte(char32_t character) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (cp437_to_unicode(static_cast<unsigned char>(byte)) == character) {
      return static_cast<unsigned char>(byte);
    }
  }
  return std::nullopt;
}

/// The number of continuation bytes after a UTF-8 lead byte, or -1.
int utf8_continuations(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 1;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 3;
  }
  return -1;
}

/// Decodes a whole UTF-8 character; nullopt if it is overlong or a surrogate.
std::optional<char32_t> decode_utf8(const std::string& bytes) {
  constexpr std::array<char32_t, 4> smallest = {0, 0x80, 0x800, 0x10000};
  const std::size_t continuations = bytes.size() - 1;
  char32_t character = static_cast<unsigned char>(bytes[0]) & (0x7FU >> (continuations + 1));
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    character = (character << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3FU);
  }
  if (character < smallest.at(continuations) || (character >= 0xD800 && character <= 0xDFFF)) {
    return std::nullopt;
  }
  return character;
}

/// True when a lead byte at the index has all its continuation bytes.
bool is_utf8_character(const std::string& bytes, std::size_t lead, int continuations) {
  const std::size_t end = lead + static_cast<std::size_t>(continuations);
  if (end >= bytes.size()) {
    return false;
  }
  return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(lead) + 1,
                     bytes.begin() + static_cast<std::ptrdiff_t>(end) + 1,
                     [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; });
}

/// The key of a byte that begins no sequence: control codes with a fixed
/// meaning, anything else the character itself.
std::string single_byte_key(unsigned char byte) {
  switch (byte) {
    case 0x00:
      return keys::extended(keys::scan::ctrl_at);
    case 0x08:
    case 0x7F:
      return std::string(1, keys::backspace);
    case '\r':
    case '\n':
      return std::string(1, keys::enter);
    default:
      return std::string(1, static_cast<char>(byte));
  }
}

/// The key of a whole UTF-8 character: its code page byte, or an extended
/// key for a character that the code page has not.
std::string utf8_character_key(const std::string& bytes) {
  const std::optional<char32_t> character = decode_utf8(bytes);
  const std::optional<unsigned char> byte = character ? upper_cp437_byte(*character) : std::nullopt;
  return byte ? std::string(1, static_cast<char>(*byte)) : keys::extended(keys::scan::other);
}

}  // namespace

KeyDecoder::KeyDecoder(const std::vector<KeySequence>& sequences, bool utf8) : utf8_(utf8) {
  for (const KeySequence& sequence : sequences) {
    if (sequence.bytes.size() >= 2 && sequence.bytes[0] == static_cast<char>(escape_byte)) {
      sequences_[sequence.bytes] = sequence.key;
    }
  }
}

void KeyDecoder::feed(unsigned char byte) { feed_state(byte); }

void KeyDecoder::settle() {
  if (state_ == State::utf8) {
    emit_other();
    return;
  }
  if (state_ == State::string_escape) {
    // The string is cut short; the Esc after it stands alone.
    held_.pop_back();
    cut_by_escape();
  }
  settle_held();
}

int KeyDecoder::take_status_answers() { return std::exchange(status_answers_, 0); }

std::optional<std::string> KeyDecoder::take_key() {
  if (keys_.empty()) {
    return std::nullopt;
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::feed_state(unsigned char byte) {
  switch (state_) {
    case State::ground:
      feed_ground(byte);
      return;
    case State::escape:
      feed_escape(byte);
      return;
    case State::control_sequence:
      feed_control_sequence(byte);
      return;
    case State::linux_key:
      feed_linux_key(byte);
      return;
    case State::single_shift:
      feed_single_shift(byte);
      return;
    case State::string:
      feed_string(byte);
      return;
    case State::string_escape:
      feed_string_escape(byte);
      return;
    case State::utf8:
      feed_utf8(byte);
      return;
  }
}

void KeyDecoder::feed_ground(unsigned char byte) {
  if (byte == escape_byte) {
    begin_hold(State::escape, byte);
    return;
  }
  if (byte < 0x80 || !utf8_) {
    emit(single_byte_key(byte));
    return;
  }
  utf8_missing_ = utf8_continuations(byte);
  if (utf8_missing_ < 0) {
    utf8_missing_ = 0;
    emit_other();
    return;
  }
  begin_hold(State::utf8, byte);
}

void KeyDecoder::feed_escape(unsigned char byte) {
  if (byte == '[') {
    keep(byte, State::control_sequence);
  } else if (byte == 'O') {
    keep(byte, State::single_shift);
  } else if (is_string_introducer(byte)) {
    keep(byte, State::string);
  } else if (byte == escape_byte) {
    cut_by_escape();
  } else if (const auto known = sequences_.find(held_ + static_cast<char>(byte));
             known != sequences_.end()) {
    finish(known->second, false);  // a two-byte key, such as the Linux console's Shift-Tab
  } else {
    break_off(byte);  // Esc, then that key
  }
}

void KeyDecoder::feed_control_sequence(unsigned char byte) {
  if (byte == '[' && held_.size() == 2) {
    keep(byte, State::linux_key);
  } else if (ends_rxvt_key(byte) || is_final_byte(byte)) {
    keep(byte, State::control_sequence);
    finish_sequence(byte);
  } else if (is_parameter_byte(byte) || is_intermediate_byte(byte)) {
    keep(byte, State::control_sequence);
  } else if (byte == escape_byte) {
    cut_by_escape();
  } else {
    break_off(byte);
  }
}

void KeyDecoder::feed_linux_key(unsigned char byte) {
  if (is_final_byte(byte)) {
    keep(byte, State::linux_key);
    finish_sequence(byte);
  } else if (byte == escape_byte) {
    cut_by_escape();
  } else {
    break_off(byte);
  }
}

void KeyDecoder::feed_single_shift(unsigned char byte) {
  if (is_parameter_byte(byte)) {
    keep(byte, State::single_shift);  // old xterms: Esc O 2 P is Shift-F1
  } else if (is_final_byte(byte)) {
    keep(byte, State::single_shift);
    finish_sequence(byte);
  } else if (byte == escape_byte) {
    cut_by_escape();
  } else {
    break_off(byte);
  }
}

void KeyDecoder::feed_string(unsigned char byte) {
  if (byte == bell_byte) {
    finish(std::nullopt, false);
  } else if (byte == escape_byte) {
    keep(byte, State::string_escape);
  } else if (byte == cancel_byte || byte == substitute_byte) {
    break_off(byte);
  } else {
    keep(byte, State::string);
  }
}

void KeyDecoder::feed_string_escape(unsigned char byte) {
  if (byte == '\\') {
    finish(std::nullopt, false);
    return;
  }
  // Any other byte: the string was cut short by an Esc of its own.
  held_.pop_back();
  cut_by_escape();
  feed_escape(byte);
}

void KeyDecoder::feed_utf8(unsigned char byte) {
  if ((byte & 0xC0U) != 0x80U) {
    emit_other();
    feed_state(byte);
    return;
  }
  held_.push_back(static_cast<char>(byte));
  if (--utf8_missing_ == 0) {
    finish_utf8();
  }
}

void KeyDecoder::begin_hold(State state, unsigned char byte) {
  state_ = state;
  held_.assign(1, static_cast<char>(byte));
  held_whole_ = true;
}

void KeyDecoder::keep(unsigned char byte, State next) {
  if (held_.size() < kept_bytes) {
    held_.push_back(static_cast<char>(byte));
  } else {
    held_whole_ = false;
  }
  state_ = next;
}

bool KeyDecoder::ends_rxvt_key(unsigned char byte) const {
  return byte == '$' && held_.size() > 2 && std::all_of(held_.begin() + 2, held_.end(), [](char c) {
           return is_digit(static_cast<unsigned char>(c));
         });
}

void KeyDecoder::cut_by_escape() {
  if (owed_.size() == kept_bytes) {
    release(owed_.front(), false);  // as many Escs as kept bytes: decide the oldest
    owed_.pop_front();
  }
  owed_.push_back(std::move(held_));
  held_.assign(1, static_cast<char>(escape_byte));
  held_whole_ = true;
  state_ = State::escape;
}

void KeyDecoder::break_off(unsigned char byte) {
  settle_held();
  feed_state(byte);
}

void KeyDecoder::finish_sequence(unsigned char final_byte) {
  if (held_whole_) {
    if (const auto known = sequences_.find(held_); known != sequences_.end()) {
      finish(known->second, false);
      return;
    }
  }
  const bool reply = is_reply(held_, final_byte);
  if (reply && final_byte == 'n' && (held_ == "\x1b[0n" || held_ == "\x1b[3n")) {
    ++status_answers_;
  }
  finish(std::nullopt, reply);
}

void KeyDecoder::finish(const std::optional<std::string>& key, bool reply) {
  held_.clear();
  held_whole_ = true;
  state_ = State::ground;
  resolve_owed(reply);
  if (key) {
    emit(*key);
  }
}

void KeyDecoder::settle_held() {
  const std::string bytes = std::move(held_);
  held_.clear();
  held_whole_ = true;
  state_ = State::ground;
  resolve_owed(false);
  release(bytes, false);
}

void KeyDecoder::resolve_owed(bool typed) {
  std::deque<std::string> pieces;
  pieces.swap(owed_);
  for (const std::string& piece : pieces) {
    release(piece, typed);
  }
}

void KeyDecoder::release(const std::string& bytes, bool typed) {
  if (bytes.empty() || (!typed && bytes.size() > 2)) {
    return;  // the piece of a sequence: no keys in it
  }
  emit(std::string(1, keys::escape));
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const int continuations = utf8_ && byte >= 0x80 ? utf8_continuations(byte) : 0;
    if (continuations > 0 && is_utf8_character(bytes, i, continuations)) {
      emit(utf8_character_key(bytes.substr(i, static_cast<std::size_t>(continuations) + 1)));
      i += static_cast<std::size_t>(continuations);
    } else if (byte >= 0x80 && utf8_) {
      emit(keys::extended(keys::scan::other));
    } else {
      emit(single_byte_key(byte));
    }
  }
}

void KeyDecoder::finish_utf8() {
  const std::string key = utf8_character_key(held_);
  held_.clear();
  state_ = State::ground;
  emit(key);
}

void KeyDecoder::emit(std::string key) { keys_.push_back(std::move(key)); }

void KeyDecoder::emit_other() {
  held_.clear();
  utf8_missing_ = 0;
  state_ = State::ground;
  emit(keys::extended(keys::scan::other));
}

}  // namespace tarvesto
