#include "input/key_decoding.h"

#include <algorithm>
#include <array>
#include <string_view>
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
/// How much of a paste is kept: more than any line can take.
constexpr std::size_t kept_paste_bytes = 65536;
constexpr std::string_view paste_start = "\x1b[200~";
/// What may follow an Esc inside a paste: its end, or a status answer.
constexpr std::string_view paste_end = "\x1b[201~";
constexpr std::array<std::string_view, 2> status_answers = {"\x1b[0n", "\x1b[3n"};

bool is_parameter_byte(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool is_intermediate_byte(unsigned char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool is_final_byte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool is_digit(unsigned char byte) { return byte >= '0' && byte <= '9'; }
bool is_continuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

/// OSC, DCS, APC, PM and SOS: each runs up to ST or BEL.
bool is_string_introducer(unsigned char byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}

/// The byte after Esc that an 8-bit introducer stands for, or 0 for any
/// other code.
unsigned char seven_bit_form(char32_t code) {
  switch (code) {
    case 0x9B:
      return '[';
    case 0x8F:
      return 'O';
    case 0x90:
      return 'P';
    case 0x9D:
      return ']';
    case 0x98:
      return 'X';
    case 0x9E:
      return '^';
    case 0x9F:
      return '_';
    case 0x9C:
      return '\\';
    default:
      return 0;
  }
}

/// A listed sequence as the decoder reads it: Esc first, and every 8-bit
/// introducer in its 7-bit form; empty for one that begins otherwise.
std::string listed_form(const std::string& bytes) {
  if (bytes.empty() || (bytes[0] != static_cast<char>(escape_byte) &&
                        seven_bit_form(static_cast<unsigned char>(bytes[0])) == 0)) {
    return "";
  }
  std::string form;
  for (const char byte : bytes) {
    if (const unsigned char seven = seven_bit_form(static_cast<unsigned char>(byte)); seven != 0) {
      form += static_cast<char>(escape_byte);
      form += static_cast<char>(seven);
    } else {
      form += byte;
    }
  }
  return form;
}

/// The parameters and intermediates of a control sequence: what stands
/// between Esc "[" and its final byte.
std::string_view sequence_body(std::string_view sequence) {
  return sequence.substr(2, sequence.size() - 3);
}

/// A terminal's answer to a request: device status or cursor position
/// report, device attributes, or a mode report. Known keys are looked up
/// first.
bool is_reply(const std::string& sequence, unsigned char final_byte) {
  if (sequence.size() < 3 || sequence[1] != '[') {
    return false;
  }
  const std::string_view parameters = sequence_body(sequence);
  switch (final_byte) {
    case 'n':
      return true;
    case 'c':
      return !parameters.empty() && (parameters[0] == '?' || parameters[0] == '>');
    case 'y':
      return parameters.starts_with('?') && parameters.ends_with('$');
    case 'R':
      return parameters.find(';') != std::string::npos &&
             std::all_of(parameters.begin(), parameters.end(), [](char byte) {
               return is_digit(static_cast<unsigned char>(byte)) || byte == ';';
             });
    default:
      return false;
  }
}

/// The mode and state of a mode report (Esc "[?" mode ";" state "$y").
std::optional<ModeReport> mode_report(const std::string& sequence) {
  if (sequence.size() < 8 || !sequence.ends_with("$y") || sequence.compare(1, 2, "[?") != 0) {
    return std::nullopt;
  }
  const std::string numbers = sequence.substr(3, sequence.size() - 5);
  const std::size_t separator = numbers.find(';');
  const auto digits_only = [](std::string_view text) {
    return !text.empty() && text.size() <= 6 && std::all_of(text.begin(), text.end(), [](char c) {
      return is_digit(static_cast<unsigned char>(c));
    });
  };
  if (separator == std::string::npos || !digits_only(numbers.substr(0, separator)) ||
      !digits_only(numbers.substr(separator + 1))) {
    return std::nullopt;
  }
  return ModeReport{std::stoi(numbers.substr(0, separator)),
                    std::stoi(numbers.substr(separator + 1))};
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

/// Decodes a whole UTF-8 character; nullopt if it is cut short, overlong, a
/// surrogate or past U+10FFFF.
std::optional<char32_t> decode_utf8(const std::string& bytes) {
  constexpr std::array<char32_t, 4> smallest = {0, 0x80, 0x800, 0x10000};
  const int continuations = utf8_continuations(static_cast<unsigned char>(bytes[0]));
  if (continuations < 0 || bytes.size() != static_cast<std::size_t>(continuations) + 1) {
    return std::nullopt;
  }
  char32_t character =
      static_cast<unsigned char>(bytes[0]) & (0x7FU >> (static_cast<unsigned>(continuations) + 1));
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    character = (character << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3FU);
  }
  if (character < smallest.at(bytes.size() - 1) || (character >= 0xD800 && character <= 0xDFFF) ||
      character > 0x10FFFF) {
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
                     [](char byte) { return is_continuation(static_cast<unsigned char>(byte)); });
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

/// The key of a UTF-8 character: its code page byte, or an extended key for
/// a character that the code page has not (or a malformed one).
std::string character_key(const std::optional<char32_t>& character) {
  const std::optional<unsigned char> byte = character ? upper_cp437_byte(*character) : std::nullopt;
  return byte ? std::string(1, static_cast<char>(*byte)) : keys::extended(keys::scan::other);
}

/// What a character adds to a paste: the byte of its key, NUL for an
/// extended key.
char paste_byte(const std::string& key) { return key.size() == 1 ? key[0] : '\0'; }

}  // namespace

KeyDecoder::KeyDecoder(const std::vector<KeySequence>& sequences, bool utf8) : utf8_(utf8) {
  std::vector<std::string> forms;
  forms.reserve(sequences.size());
  std::vector<std::size_t> order;
  order.reserve(sequences.size());
  for (const KeySequence& sequence : sequences) {
    forms.push_back(listed_form(sequence.bytes));
    if (forms.back().size() >= 2) {
      order.push_back(forms.size() - 1);
    }
  }
  // By their bytes and, of the same bytes, the latest first: the first of
  // each is kept, so a later sequence wins. Places are sorted, not strings.
  std::sort(order.begin(), order.end(), [&forms](std::size_t a, std::size_t b) {
    const int compared = forms[a].compare(forms[b]);
    return compared != 0 ? compared < 0 : a > b;
  });
  sequences_.reserve(order.size());
  for (const std::size_t place : order) {
    if (sequences_.empty() || sequences_.back().first != forms[place]) {
      sequences_.emplace_back(std::move(forms[place]), sequences[place].key);
    }
  }
}

const std::string* KeyDecoder::listed_key(const std::string& bytes) const {
  const auto found = std::lower_bound(
      sequences_.begin(), sequences_.end(), bytes,
      [](const auto& sequence, const std::string& b) { return sequence.first < b; });
  return found != sequences_.end() && found->first == bytes ? &found->second : nullptr;
}

bool KeyDecoder::begins_listed(const std::string& bytes) const {
  if (bytes.size() < 2) {
    return false;
  }
  // The sequences that begin with the bytes stand together in the sorted
  // list, from the first that is not less; one equal to them is no longer.
  auto found = std::lower_bound(
      sequences_.begin(), sequences_.end(), bytes,
      [](const auto& sequence, const std::string& b) { return sequence.first < b; });
  if (found != sequences_.end() && found->first == bytes) {
    ++found;
  }
  return found != sequences_.end() && found->first.starts_with(bytes);
}

void KeyDecoder::feed(unsigned char byte) {
  if (take_control(byte)) {
    return;
  }
  if (utf8_ && (byte >= 0x80 || !pending_.empty())) {
    feed_utf8(byte);
  } else {
    feed_byte(byte);
  }
}

bool KeyDecoder::take_control(unsigned char byte) {
  if (state_ == State::paste) {
    return false;
  }
  const auto control = std::find_if(control_bytes_.begin(), control_bytes_.end(),
                                    [byte](const ControlByte& c) { return c.byte == byte; });
  if (control == control_bytes_.end()) {
    return false;
  }
  control_keys_.push_back(control->key);
  return true;
}

void KeyDecoder::feed_introducer(unsigned char seven) {
  if (state_ == State::paste) {
    // Text, never the paste's end: only the 7-bit end ends it.
    add_paste_text(std::exchange(paste_tail_, {}));
    add_paste_text(std::string{static_cast<char>(escape_byte), static_cast<char>(seven)});
    return;
  }
  feed_state(escape_byte);
  feed_state(seven);
}

void KeyDecoder::feed_utf8(unsigned char byte) {
  if (!pending_.empty()) {
    if (is_continuation(byte)) {
      pending_.push_back(static_cast<char>(byte));
      if (pending_.size() == pending_length_) {
        take_character(std::exchange(pending_, {}));
      }
      return;
    }
    take_character(std::exchange(pending_, {}));  // cut short
    feed(byte);
    return;
  }
  const int continuations = utf8_continuations(byte);
  if (continuations < 0) {
    take_character(std::string(1, static_cast<char>(byte)));
    return;
  }
  pending_.assign(1, static_cast<char>(byte));
  pending_length_ = static_cast<std::size_t>(continuations) + 1;
}

void KeyDecoder::take_character(const std::string& bytes) {
  const std::optional<char32_t> character = decode_utf8(bytes);
  if (const unsigned char seven = character ? seven_bit_form(*character) : 0; seven != 0) {
    feed_introducer(seven);
    return;
  }
  feed_character(bytes, character_key(character));
}

void KeyDecoder::feed_character(const std::string& bytes, const std::string& key) {
  switch (state_) {
    case State::ground:
      emit(key);
      return;
    case State::paste:
      add_paste_text(std::exchange(paste_tail_, {}));
      add_paste_text(std::string(1, paste_byte(key)));
      return;
    case State::escape:
      finish(std::nullopt, false);  // Alt with that character
      return;
    case State::string:
      for (const char byte : bytes) {
        keep(static_cast<unsigned char>(byte), State::string);
      }
      return;
    case State::string_escape:
      held_.pop_back();  // the string's own Esc cut it short, and is Alt
      cut_by_escape();
      finish(std::nullopt, false);
      return;
    case State::listed:
      end_listed();
      break;
    default:
      settle_held();
      break;
  }
  feed_character(bytes, key);
}

void KeyDecoder::feed_byte(unsigned char byte) {
  if (const unsigned char seven = utf8_ ? 0 : seven_bit_form(byte); seven != 0) {
    feed_introducer(seven);
    return;
  }
  feed_state(byte);
}

void KeyDecoder::settle() {
  if (!pending_.empty()) {
    take_character(std::exchange(pending_, {}));
  }
  if (state_ == State::paste) {
    end_paste(false);  // its end was lost
    return;
  }
  if (state_ == State::listed) {
    end_listed();
  }
  if (state_ == State::string_escape) {
    // The string is cut short; the Esc after it stands alone.
    held_.pop_back();
    cut_by_escape();
  }
  settle_held();
}

bool KeyDecoder::holds_partial() const {
  return state_ != State::paste && (state_ != State::ground || !pending_.empty());
}

int KeyDecoder::take_status_answers() { return std::exchange(status_answers_, 0); }

std::vector<ModeReport> KeyDecoder::take_mode_reports() { return std::exchange(mode_reports_, {}); }

std::vector<ControlKey> KeyDecoder::take_control_keys() { return std::exchange(control_keys_, {}); }

std::optional<KeyboardInput> KeyDecoder::take_key() {
  if (keys_.empty()) {
    return std::nullopt;
  }
  KeyboardInput key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::feed_state(unsigned char byte) {
  if (state_ == State::ground) {
    feed_ground(byte);
  } else if (state_ == State::paste) {
    feed_paste(byte);
  } else if (replaying_ || !take_listed(byte)) {
    feed_grammar(byte);
  }
}

void KeyDecoder::feed_grammar(unsigned char byte) {
  switch (state_) {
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
    case State::listed:
      end_listed();
      feed_state(byte);
      return;
    default:
      feed_state(byte);
      return;
  }
}

void KeyDecoder::feed_ground(unsigned char byte) {
  if (byte == escape_byte) {
    begin_hold(State::escape, byte);
  } else {
    emit(single_byte_key(byte));
  }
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
  } else {
    finish(std::nullopt, false);  // Alt with that key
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
  feed_state(byte);
}

void KeyDecoder::feed_paste(unsigned char byte) {
  if (paste_tail_.empty()) {
    if (byte == escape_byte) {
      paste_tail_.assign(1, static_cast<char>(byte));
    } else {
      add_paste_text(std::string(1, static_cast<char>(byte)));
    }
    return;
  }
  paste_tail_.push_back(static_cast<char>(byte));
  if (paste_tail_ == paste_end) {
    paste_tail_.clear();
    end_paste(true);
    return;
  }
  if (std::find(status_answers.begin(), status_answers.end(), paste_tail_) !=
      status_answers.end()) {
    paste_tail_.clear();
    ++status_answers_;
    return;
  }
  const auto begins = [this](std::string_view whole) { return whole.starts_with(paste_tail_); };
  if (!begins(paste_end) && std::none_of(status_answers.begin(), status_answers.end(), begins)) {
    std::string text = std::exchange(paste_tail_, {});
    text.pop_back();
    add_paste_text(text);
    feed_paste(byte);
  }
}

bool KeyDecoder::take_listed(unsigned char byte) {
  if (!held_whole_) {
    return false;
  }
  std::string bytes = held_ + static_cast<char>(byte);
  if (begins_listed(bytes)) {
    held_ = std::move(bytes);
    state_ = State::listed;
    return true;
  }
  if (const std::string* key = listed_key(bytes)) {
    finish(*key, false);
    return true;
  }
  return false;
}

void KeyDecoder::end_listed() {
  if (const std::string* key = listed_key(held_)) {
    finish(*key, false);
    return;
  }
  const std::string bytes = std::exchange(held_, {});
  state_ = State::ground;
  replay(bytes);
}

void KeyDecoder::replay(const std::string& bytes) {
  const bool was_replaying = std::exchange(replaying_, true);
  for (const char byte : bytes) {
    feed_state(static_cast<unsigned char>(byte));
  }
  replaying_ = was_replaying;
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
    if (const std::string* key = listed_key(held_)) {
      finish(*key, false);
      return;
    }
    if (held_ == paste_start) {
      finish(std::nullopt, true);  // a terminal sends it whole: what was held was typed
      state_ = State::paste;
      paste_ = {};
      return;
    }
  }
  const bool reply = is_reply(held_, final_byte);
  if (reply) {
    note_reply();
  }
  finish(std::nullopt, reply);
}

void KeyDecoder::note_reply() {
  if (std::find(status_answers.begin(), status_answers.end(), held_) != status_answers.end()) {
    ++status_answers_;
  } else if (const std::optional<ModeReport> report = mode_report(held_)) {
    mode_reports_.push_back(*report);
  }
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
  if (bytes.size() == 1) {
    emit(std::string(1, keys::escape));  // a lone Esc
  } else if (typed && bytes.size() > 1) {
    // Esc and the character after it were Alt with that key; the rest was
    // typed after it.
    emit_typed(bytes, 1 + unit_length(bytes, 1));
  }
}

void KeyDecoder::emit_typed(const std::string& bytes, std::size_t from) {
  for (std::size_t i = from; i < bytes.size(); i += unit_length(bytes, i)) {
    const std::size_t length = unit_length(bytes, i);
    if (length > 1) {
      emit(character_key(decode_utf8(bytes.substr(i, length))));
    } else if (static_cast<unsigned char>(bytes[i]) >= 0x80 && utf8_) {
      emit(keys::extended(keys::scan::other));
    } else {
      emit(single_byte_key(static_cast<unsigned char>(bytes[i])));
    }
  }
}

std::size_t KeyDecoder::unit_length(const std::string& bytes, std::size_t at) const {
  const auto byte = static_cast<unsigned char>(bytes[at]);
  const int continuations = utf8_ && byte >= 0x80 ? utf8_continuations(byte) : 0;
  if (continuations > 0 && is_utf8_character(bytes, at, continuations)) {
    return static_cast<std::size_t>(continuations) + 1;
  }
  return 1;
}

void KeyDecoder::add_paste_text(std::string_view text) {
  const std::size_t room = kept_paste_bytes - paste_.text.size();
  paste_.text.append(text.substr(0, room));
  paste_.cut = paste_.cut || text.size() > room;
}

void KeyDecoder::end_paste(bool ended) {
  add_paste_text(std::exchange(paste_tail_, {}));
  state_ = State::ground;
  if (!ended) {
    paste_.cut = true;
    paste_.unended = true;
  }
  emit(std::exchange(paste_, {}));
}

void KeyDecoder::emit(const std::string& key) { keys_.emplace_back(Key::from_text(key)); }

void KeyDecoder::emit(Paste paste) { keys_.emplace_back(std::move(paste)); }

}  // namespace tarvesto
