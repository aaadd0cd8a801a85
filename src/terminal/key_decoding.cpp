#include "terminal/key_decoding.h"

#include <array>

#include "console/code_page.h"

namespace tarvesto {

namespace {

constexpr unsigned char escape_byte = 0x1B;
/// A sequence this long that has not ended is cut off as one key, so a
/// stream of garbage cannot make the decoder hold bytes without bound.
constexpr std::size_t longest_sequence = 32;

std::string function_key(int number) {
  return extended_key(number <= 10 ? static_cast<unsigned char>(scan::f1 + number - 1)
                                   : static_cast<unsigned char>(scan::f11 + number - 11));
}

/// The parameter bytes of a control sequence: digits, ";" and the like.
bool is_parameter_byte(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
/// Bytes that end a key's sequence. Besides the final bytes proper this
/// takes the intermediate bytes, which rxvt ends its keys with ("$").
bool is_final_byte(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x7E && !is_parameter_byte(byte);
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

}  // namespace

std::string extended_key(unsigned char scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}

const std::vector<KeyCapability>& key_capabilities() {
  static const std::vector<KeyCapability> capabilities = {
      {"kf1", function_key(1)},
      {"kf2", function_key(2)},
      {"kf3", function_key(3)},
      {"kf4", function_key(4)},
      {"kf5", function_key(5)},
      {"kf6", function_key(6)},
      {"kf7", function_key(7)},
      {"kf8", function_key(8)},
      {"kf9", function_key(9)},
      {"kf10", function_key(10)},
      {"kf11", function_key(11)},
      {"kf12", function_key(12)},
      {"kcuu1", extended_key(scan::up)},
      {"kcud1", extended_key(scan::down)},
      {"kcub1", extended_key(scan::left)},
      {"kcuf1", extended_key(scan::right)},
      {"khome", extended_key(scan::home)},
      {"kend", extended_key(scan::end)},
      {"kpp", extended_key(scan::page_up)},
      {"knp", extended_key(scan::page_down)},
      {"kich1", extended_key(scan::insert)},
      {"kdch1", extended_key(scan::del)},
      {"kcbt", extended_key(scan::back_tab)},
      {"kent", "\r"},
      {"kbs", "\b"},
  };
  return capabilities;
}

const std::vector<KeySequence>& common_key_sequences() {
  static const std::vector<KeySequence> sequences = [] {
    std::vector<KeySequence> list = {
        {"\x1b[A", extended_key(scan::up)},
        {"\x1b[B", extended_key(scan::down)},
        {"\x1b[C", extended_key(scan::right)},
        {"\x1b[D", extended_key(scan::left)},
        {"\x1bOA", extended_key(scan::up)},
        {"\x1bOB", extended_key(scan::down)},
        {"\x1bOC", extended_key(scan::right)},
        {"\x1bOD", extended_key(scan::left)},
        {"\x1b[H", extended_key(scan::home)},
        {"\x1bOH", extended_key(scan::home)},
        {"\x1b[1~", extended_key(scan::home)},
        {"\x1b[7~", extended_key(scan::home)},
        {"\x1b[F", extended_key(scan::end)},
        {"\x1bOF", extended_key(scan::end)},
        {"\x1b[4~", extended_key(scan::end)},
        {"\x1b[8~", extended_key(scan::end)},
        {"\x1b[2~", extended_key(scan::insert)},
        {"\x1b[3~", extended_key(scan::del)},
        {"\x1b[5~", extended_key(scan::page_up)},
        {"\x1b[6~", extended_key(scan::page_down)},
        {"\x1b[Z", extended_key(scan::back_tab)},
        {"\x1bOM", "\r"},
        {"\x1b[[E", function_key(5)},
        {"\x1b[15~", function_key(5)},
        {"\x1b[23~", function_key(11)},
        {"\x1b[24~", function_key(12)},
    };
    for (int key = 1; key <= 4; ++key) {
      const auto offset = static_cast<char>(key - 1);
      list.push_back({std::string("\x1bO") + static_cast<char>('P' + offset), function_key(key)});
      list.push_back({std::string("\x1b[[") + static_cast<char>('A' + offset), function_key(key)});
      list.push_back({"\x1b[" + std::to_string(10 + key) + "~", function_key(key)});
    }
    for (int key = 6; key <= 10; ++key) {
      list.push_back({"\x1b[" + std::to_string(11 + key) + "~", function_key(key)});
    }
    // The application keypad: its digits and signs are the characters.
    const std::string keypad_finals = "pqrstuvwxylmnjkoX";
    const std::string keypad_keys = "0123456789,-.*+/=";
    for (std::size_t i = 0; i < keypad_keys.size(); ++i) {
      list.push_back({std::string("\x1bO") + keypad_finals[i], std::string(1, keypad_keys[i])});
    }
    return list;
  }();
  return sequences;
}

KeyDecoder::KeyDecoder(const std::vector<KeySequence>& sequences, bool utf8) : utf8_(utf8) {
  for (const KeySequence& sequence : sequences) {
    if (sequence.bytes.size() >= 2 && sequence.bytes[0] == static_cast<char>(escape_byte)) {
      sequences_[sequence.bytes] = sequence.key;
    }
  }
}

void KeyDecoder::feed(unsigned char byte) {
  if (partial_.empty()) {
    feed_first(byte);
  } else if (partial_[0] == static_cast<char>(escape_byte)) {
    feed_escape(byte);
  } else {
    feed_utf8(byte);
  }
}

void KeyDecoder::flush() {
  if (partial_ == std::string(1, static_cast<char>(escape_byte))) {
    partial_.clear();
    emit("\x1b");
  } else if (!partial_.empty()) {
    emit_other();
  }
}

std::optional<std::string> KeyDecoder::take_key() {
  if (keys_.empty()) {
    return std::nullopt;
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::feed_first(unsigned char byte) {
  switch (byte) {
    case escape_byte:
      partial_.push_back(static_cast<char>(byte));
      return;
    case 0x00:
      emit(extended_key(scan::ctrl_at));
      return;
    case 0x08:
    case 0x7F:
      emit("\b");
      return;
    case '\r':
    case '\n':
      emit("\r");
      return;
    default:
      break;
  }
  if (byte < 0x80 || !utf8_) {
    emit(std::string(1, static_cast<char>(byte)));
    return;
  }
  utf8_missing_ = utf8_continuations(byte);
  if (utf8_missing_ < 0) {
    utf8_missing_ = 0;
    emit_other();
    return;
  }
  partial_.push_back(static_cast<char>(byte));
}

void KeyDecoder::feed_escape(unsigned char byte) {
  if (partial_.size() == 1 && byte == escape_byte) {
    emit("\x1b");  // the first Esc stands alone; the second one is held
    return;
  }
  partial_.push_back(static_cast<char>(byte));
  if (const auto known = sequences_.find(partial_); known != sequences_.end()) {
    partial_.clear();
    emit(known->second);
    return;
  }
  if (is_prefix_of_sequence()) {
    return;
  }
  switch (judge_escape()) {
    case Escape::incomplete:
      return;
    case Escape::complete:
      emit_other();
      return;
    case Escape::broken:
      partial_.pop_back();
      emit_other();
      feed(byte);  // the byte that broke the sequence starts afresh
      return;
  }
}

void KeyDecoder::feed_utf8(unsigned char byte) {
  if ((byte & 0xC0U) != 0x80U) {
    emit_other();
    feed(byte);
    return;
  }
  partial_.push_back(static_cast<char>(byte));
  if (--utf8_missing_ == 0) {
    finish_utf8();
  }
}

KeyDecoder::Escape KeyDecoder::judge_escape() const {
  if (partial_.size() >= longest_sequence) {
    return Escape::complete;
  }
  const auto introducer = static_cast<unsigned char>(partial_[1]);
  if (partial_.size() == 2) {
    // Esc and one more byte: the start of a sequence, or Alt with a key.
    return introducer == '[' || introducer == 'O' ? Escape::incomplete : Escape::complete;
  }
  if (introducer == '[' && partial_[2] == '[') {
    // The Linux console's function keys: Esc [ [ and one letter.
    return partial_.size() == 4 ? Escape::complete : Escape::incomplete;
  }
  for (std::size_t i = 2; i + 1 < partial_.size(); ++i) {
    if (!is_parameter_byte(static_cast<unsigned char>(partial_[i]))) {
      return Escape::broken;
    }
  }
  const auto last = static_cast<unsigned char>(partial_.back());
  if (is_final_byte(last)) {
    return Escape::complete;
  }
  return is_parameter_byte(last) ? Escape::incomplete : Escape::broken;
}

bool KeyDecoder::is_prefix_of_sequence() const {
  const auto next = sequences_.lower_bound(partial_);
  return next != sequences_.end() && next->first.starts_with(partial_);
}

void KeyDecoder::finish_utf8() {
  const std::optional<char32_t> character = decode_utf8(partial_);
  const std::optional<unsigned char> byte = character ? upper_cp437_byte(*character) : std::nullopt;
  if (!byte) {
    emit_other();
    return;
  }
  partial_.clear();
  emit(std::string(1, static_cast<char>(*byte)));
}

void KeyDecoder::emit(std::string key) { keys_.push_back(std::move(key)); }

void KeyDecoder::emit_other() {
  partial_.clear();
  utf8_missing_ = 0;
  emit(extended_key(scan::other));
}

}  // namespace tarvesto
