/*
 * Turns a script of bytes into terminal input and checks the keys that come out. Checker feeds a
 * decoder piece by piece (listed keys, foreign sequences, characters, noise, pauses) and judges
 * the keys after each piece, strictly where the decoder held nothing beforehand. find_reply_faults
 * instead builds a whole stream together with its expected keys, hands it over in short reads,
 * settles the input and compares once at the end. The choices come from the script, so the same
 * script and list build the same input.
 */
#include "decoding_checks.h"

#include <array>
#include <cstdio>
#include <map>
#include <string_view>

namespace tarvesto::fuzz {

namespace {

constexpr char escape_byte = '\x1b';

/// The script's bytes, read one at a time; zeros once it is used up.
class Script {
 public:
  explicit Script(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[nodiscard]] bool done() const { return next_ >= bytes_.size(); }
  // The zeros let a step that outruns the script still finish: a count drawn from them is 0, and
  // pick takes the first character of its range. With "<=>?" a script byte of 6 picks index 2,
  // ">".
  std::uint8_t next() { return done() ? 0 : bytes_[next_++]; }
  /// A byte from the range, picked by the next script byte.
  char pick(std::string_view range) { return range[next() % range.size()]; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

std::string byte_range(int first, int last) {
  std::string range;
  for (int byte = first; byte <= last; ++byte) {
    range.push_back(static_cast<char>(byte));
  }
  return range;
}

const std::string& printable_bytes() {
  static const std::string bytes = byte_range(0x20, 0x7E);
  return bytes;
}

/// Bytes as a failure message shows them: ESC spelled out, other control
/// and upper bytes in hex, long ones cut.
std::string visible(const std::string& bytes) {
  std::string text;
  for (const char byte : bytes.substr(0, 60)) {
    const auto code = static_cast<unsigned char>(byte);
    if (byte == escape_byte) {
      text += "ESC ";
    } else if (code < 0x20 || code >= 0x7F) {
      std::array<char, 8> hex{};
      std::snprintf(hex.data(), hex.size(), "\\x%02x", code);
      text += hex.data();
    } else {
      text.push_back(byte);
    }
  }
  return bytes.size() > 60 ? text + "... (" + std::to_string(bytes.size()) + " bytes)" : text;
}

std::string visible_keys(const std::vector<std::string>& keys) {
  std::string text = "[";
  for (const std::string& key : keys) {
    text += (text.size() > 1 ? ", " : "") + visible(key);
  }
  return text + "]";
}

bool is_program_key(const std::string& key) {
  return key.size() == 1 || (key.size() == 2 && key[0] == '\0');
}

/// A control sequence as ECMA-48 writes it: parameters, intermediates and
/// a final byte. "$" is left out of the intermediates, which rxvt ends its
/// keys with, and a lone "[" as final byte, which is the Linux console's.
std::string foreign_control_sequence(Script& script) {
  std::string bytes = "\x1b[";
  const bool marked = (script.next() & 1U) != 0;
  if (marked) {
    bytes.push_back(script.pick("<=>?"));
  }
  for (int count = script.next() % 64; count > 0; --count) {
    bytes.push_back(script.pick("0123456789;:"));
  }
  for (int count = script.next() % 3; count > 0; --count) {
    bytes.push_back(script.pick(marked ? " !\"#$%&'()*+,-./" : " !\"#%&'()*+,-./"));
  }
  // A size of 2 means that nothing follows "ESC [" yet. Then 0x5B, "[", is left out of the finals;
  // after a parameter, marker or intermediate it may end the sequence.
  const std::string finals =
      bytes.size() == 2 ? byte_range(0x40, 0x5A) + byte_range(0x5C, 0x7E) : byte_range(0x40, 0x7E);
  bytes.push_back(script.pick(finals));
  return bytes;
}

std::string foreign_single_shift(Script& script) {
  std::string bytes = "\x1bO";
  for (int count = script.next() % 4; count > 0; --count) {
    bytes.push_back(script.pick("0123456789;"));
  }
  bytes.push_back(script.pick(byte_range(0x40, 0x7E)));
  return bytes;
}

/// OSC, DCS, APC, PM or SOS with printable and upper-half bytes, ended by
/// BEL or ST. The C1 codes 0x80-0x9F are no string content: in 8-bit form
/// they are controls, ST among them.
std::string foreign_string(Script& script) {
  std::string bytes = {escape_byte, script.pick("]P_^X")};
  const std::string content = printable_bytes() + byte_range(0xA0, 0xFF);
  // One script byte sets the length, a multiple of 4 up to 1020, and the content costs no more of
  // the script. The content has 95 + 96 = 191 bytes; as 37 shares no factor with 191, consecutive
  // counts visit all of them before one repeats. Count 4 gives index 148, which is byte 0xD5.
  for (int count = (script.next() % 256) * 4; count > 0; --count) {
    bytes.push_back(content[(static_cast<std::size_t>(count) * 37U) % content.size()]);
  }
  return bytes + ((script.next() & 1U) != 0 ? "\x07" : "\x1b\\");
}

std::string foreign_reply(Script& script) {
  const std::string number = std::to_string(script.next());
  switch (script.next() % 4) {
    case 0:
      return "\x1b[?" + number + ";1;2;6;9;15;16;17;18;21;22;28c";
    case 1:
      return "\x1b[>" + number + ";390;0c";
    case 2:
      return "\x1b[" + number + ";" + std::to_string(script.next()) + "R";
    default:
      return (script.next() & 1U) != 0 ? "\x1b[0n" : "\x1b[3n";
  }
}

std::string foreign_sequence(Script& script) {
  switch (script.next() % 4) {
    case 0:
      return foreign_control_sequence(script);
    case 1:
      return foreign_single_shift(script);
    case 2:
      return foreign_string(script);
    default:
      return foreign_reply(script);
  }
}

class Checker {
 public:
  Checker(const std::vector<KeySequence>& list, DecoderUnderTest& decoder)
      : known_(known_sequences(list)), decoder_(decoder) {
    for (const KeySequence& sequence : known_) {
      keys_by_bytes_[sequence.bytes] = sequence.key;
    }
  }

  std::vector<std::string> run(Script& script) {
    // A step uses at least one script byte, so the loop ends. It also stops at the first fault,
    // which is the one returned.
    while (!script.done() && fault_.empty()) {
      run_step(script);
    }
    return fault_.empty() ? std::vector<std::string>{} : std::vector<std::string>{fault_};
  }

 private:
  void run_step(Script& script) {
    switch (script.next() % decoding_step::kinds) {
      case decoding_step::known:
        check_known(script);
        return;
      case decoding_step::foreign:
        check_foreign(foreign_sequence(script));
        return;
      case decoding_step::printable: {
        const char byte = script.pick(printable_bytes());
        check_clean(std::string(1, byte), {std::string(1, byte)}, "a printable character");
        return;
      }
      case decoding_step::raw:
        run_raw(script);
        return;
      case decoding_step::pause:
        check_pause();
        return;
      default:
        check_escape_then_key(script);
        return;
    }
  }

  void check_known(Script& script) {
    if (known_.empty()) {
      return;
    }
    // Two bytes make the index, since one could reach no more than 256 sequences: 1 and 4 give
    // 260, which is entry 60 of 100. The first is read in a statement of its own because C++ does
    // not fix the order of two reads within one sum.
    const std::size_t high = script.next();
    const KeySequence& sequence = known_[(high * 256U + script.next()) % known_.size()];
    const bool clean = !decoder_.holds_partial();
    const std::vector<std::string> keys = feed(sequence.bytes);
    // From a clean start the sequence must give its key and nothing else. After noise the held
    // bytes may first come out as keys of their own, so just the last key is compared.
    const bool decoded = clean ? keys == std::vector<std::string>{sequence.key}
                               : !keys.empty() && keys.back() == sequence.key;
    if (!decoded || decoder_.holds_partial()) {
      report("the key sequence " + visible(sequence.bytes) + (clean ? "" : " after noise") +
             " gave " + visible_keys(keys) + " instead of its key " + visible(sequence.key));
    }
  }

  void check_foreign(const std::string& bytes) {
    // The generators can hit a listed key by chance, as a cursor report with the bytes of a
    // modified function key would. Such bytes must then give that key instead of none.
    const auto known = keys_by_bytes_.find(bytes);
    if (known != keys_by_bytes_.end()) {
      check_clean(bytes, {known->second}, "a key sequence");
    } else {
      check_clean(bytes, {}, "a sequence that is no key (its bytes came out as typed keys)");
    }
  }

  void run_raw(Script& script) {
    std::string bytes;
    // Up to seven arbitrary bytes, judged by the general rules in take_keys alone. They may leave
    // a partial sequence held, which makes the next step an unclean one.
    for (int count = script.next() % 8; count > 0; --count) {
      bytes.push_back(static_cast<char>(script.next()));
    }
    feed(bytes);
  }

  void check_pause() {
    decoder_.settle();
    // Settling may release keys, so they are taken before the decoder is asked whether it still
    // holds bytes. A pause that passes gives the next step a clean start.
    take_keys();
    if (decoder_.holds_partial()) {
      report("bytes are still held after the decoder settled");
    }
  }

  void check_escape_then_key(Script& script) {
    const char byte = script.pick(printable_bytes());
    const std::string bytes = {escape_byte, byte};
    // After Esc these characters open a longer sequence, so the decoder would rightly hold the two
    // bytes and wait. Listed two-byte keys are passed over too, since they do give a key.
    if (std::string_view("[O]P_^X").find(byte) != std::string_view::npos ||
        keys_by_bytes_.contains(bytes)) {
      return;
    }
    check_clean(bytes, {}, "Esc followed by a character (Alt with that key)");
  }

  /// Feeds the bytes; where nothing was held before they must give exactly
  /// these keys, and leave nothing held.
  void check_clean(const std::string& bytes, const std::vector<std::string>& expected,
                   const std::string& what) {
    // Must be asked before feeding, which changes the answer. If bytes were held, the outcome is
    // not compared, though take_keys still checks the shape and number of the keys.
    const bool clean = !decoder_.holds_partial();
    const std::vector<std::string> keys = feed(bytes);
    if (clean && (keys != expected || decoder_.holds_partial())) {
      report(what + " " + visible(bytes) + " gave " + visible_keys(keys) +
             (decoder_.holds_partial() ? " and left bytes held" : "") + " instead of " +
             visible_keys(expected));
    }
  }

  std::vector<std::string> feed(const std::string& bytes) {
    for (const char byte : bytes) {
      decoder_.feed(static_cast<unsigned char>(byte));
    }
    bytes_fed_ += bytes.size();
    return take_keys();
  }

  std::vector<std::string> take_keys() {
    std::vector<std::string> keys;
    while (std::optional<std::string> key = decoder_.take_key()) {
      if (!is_program_key(*key)) {
        report("a key " + visible(*key) + " is neither one character nor NUL and a scan code");
      }
      keys.push_back(*key);
    }
    keys_taken_ += keys.size();
    // Both totals run over the whole session, because a key may come out well after its bytes went
    // in. An extended key has two bytes but counts as one key.
    if (keys_taken_ > bytes_fed_) {
      report("more keys than bytes");
    }
    return keys;
  }

  void report(const std::string& fault) {
    // The first fault stands: feed can report a misshapen key before its caller complains about
    // the same bytes.
    if (fault_.empty()) {
      fault_ = fault;
    }
  }

  std::vector<KeySequence> known_;
  std::map<std::string, std::string> keys_by_bytes_;
  DecoderUnderTest& decoder_;
  std::size_t bytes_fed_ = 0;
  std::size_t keys_taken_ = 0;
  std::string fault_;
};

}  // namespace

std::vector<KeySequence> known_sequences(const std::vector<KeySequence>& list) {
  // The map merges entries with the same bytes, the later key replacing the earlier, and sorts
  // them, so the order of distinct entries in the list does not affect which one a script picks.
  // Entries shorter than two bytes or without a leading Esc are dropped.
  std::map<std::string, std::string> keys;
  for (const KeySequence& sequence : list) {
    if (sequence.bytes.size() >= 2 && sequence.bytes[0] == escape_byte) {
      keys[sequence.bytes] = sequence.key;
    }
  }
  std::vector<KeySequence> known;
  known.reserve(keys.size());
  for (const auto& [bytes, key] : keys) {
    known.push_back({bytes, key});
  }
  return known;
}

namespace {

/// A reply of a terminal, in 7-bit form.
std::string seven_bit_reply(Script& script) {
  const std::string number = std::to_string(script.next());
  const std::string end = (script.next() & 1U) != 0 ? "\x07" : "\x1b\\";
  switch (script.next() % 7) {
    case 0:
      return (script.next() & 1U) != 0 ? "\x1b[0n" : "\x1b[3n";
    case 1:
      return "\x1b[" + number + ";80R";
    case 2:
      return "\x1b[?" + number + ";22c";
    case 3:
      return "\x1b[>41;" + number + ";0c";
    case 4:
      return "\x1b[?2026;" + std::to_string(script.next() % 5) + "$y";
    case 5:
      return "\x1b]11;rgb:" + number + "/0000/0000" + end;
    default:
      return "\x1bP1$r" + number + "m" + end;
  }
}

/// The reply with every introducer (Esc and one of "[]P\\") in 8-bit form.
std::string eight_bit_reply(const std::string& reply, bool utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < reply.size(); ++i) {
    if (reply[i] == escape_byte && i + 1 < reply.size()) {
      // "[" is 0x5B, so "ESC [" becomes 0x80 + 0x1B = 0x9B, and in UTF-8 the pair C2 9B. The
      // character after Esc is used up here, hence the extra step of i.
      const auto code = static_cast<char>(0x80 + (reply[i + 1] - 0x40));
      bytes += utf8 ? std::string{'\xc2', code} : std::string(1, code);
      ++i;
    } else {
      bytes += reply[i];
    }
  }
  return bytes;
}

/// One piece of a paste's text: its bytes as the terminal sends them, and
/// the text that the paste holds for them.
struct PastePiece {
  std::string bytes;
  std::string text;
};

PastePiece paste_piece(Script& script, bool utf8) {
  constexpr std::string_view introducers = "\x9b\x8f\x90\x9d\x98\x9e\x9f\x9c";
  const auto eight_bit = [utf8](char code) {
    return utf8 ? std::string{'\xc2', code} : std::string(1, code);
  };
  switch (script.next() % 7) {
    case 0: {
      const char byte = script.pick(printable_bytes());
      return {std::string(1, byte), std::string(1, byte)};
    }
    case 1: {
      // The signal characters, a line break and a tab are text in a paste.
      const char control = script.pick("\x03\x1c\x1a\r\t");
      return {std::string(1, control), std::string(1, control)};
    }
    case 2: {
      const char byte = script.pick(printable_bytes());
      // "ESC [" is avoided because the pieces after it could complete a control sequence, even the
      // one that ends the paste, and the expected text would no longer hold.
      const std::string escaped = {escape_byte, byte == '[' ? 'x' : byte};
      return {escaped, escaped};
    }
    case 3: {
      // An 8-bit introducer is text, in its 7-bit form.
      const char code = script.pick(introducers);
      // The 7-bit form lies 0x40 lower: 0x9B is expected back as Esc and 0x5B, "[".
      return {eight_bit(code), {escape_byte, static_cast<char>(code - 0x40)}};
    }
    case 4:
      return {eight_bit('\x9b') + "201~", "\x1b[201~"};  // no end of the paste
    case 5:
      // In UTF-8 these two bytes are one character, expected as the single byte 0x82; otherwise
      // both come through unchanged.
      return {"\xc3\xa9", utf8 ? "\x82" : "\xc3\xa9"};
    default:
      return {"\x1b[0n", ""};  // a status answer still counts, and is no text
  }
}

/// A bracketed paste of up to seven pieces, and the key it makes.
void add_paste(Script& script, bool utf8, std::string& stream, std::vector<std::string>& keys) {
  std::string text;
  stream += "\x1b[200~";
  for (int count = script.next() % 8; count > 0; --count) {
    const PastePiece piece = paste_piece(script, utf8);
    stream += piece.bytes;
    text += piece.text;
  }
  stream += "\x1b[201~";
  keys.push_back("paste:" + text);
}

/// Builds the stream of one reply check: its bytes and the keys they type.
void build_reply_stream(Script& script, const std::vector<KeySequence>& known, bool utf8,
                        std::string& stream, std::vector<std::string>& keys) {
  while (!script.done()) {
    // One byte decides several things: its remainder by 3 the kind of piece, bit 0x10 a paste, bit
    // 8 an accented letter or an 8-bit reply. So 18 gives a paste, 9 an accented letter if utf8 is
    // set, and 8 a reply in 8-bit form.
    const std::uint8_t kind = script.next();
    if (kind % 3 == 0 && (kind & 0x10U) != 0) {
      add_paste(script, utf8, stream, keys);
    } else if (kind % 3 == 0) {
      const char byte = script.pick(printable_bytes());
      const bool accented = utf8 && (kind & 8U) != 0;
      stream += accented ? std::string("\xc3\xa9") : std::string(1, byte);
      keys.emplace_back(accented ? std::string("\x82") : std::string(1, byte));
    } else if (kind % 3 == 1 && !known.empty()) {
      const std::size_t high = script.next();
      const KeySequence& sequence = known[(high * 256U + script.next()) % known.size()];
      stream += sequence.bytes;
      keys.push_back(sequence.key);
    } else {
      // A reply adds bytes to the stream but no key, so anything it types shows up as a
      // difference. An empty list also sends the key case here.
      const std::string reply = seven_bit_reply(script);
      stream += (kind & 8U) != 0 ? eight_bit_reply(reply, utf8) : reply;
    }
  }
}

}  // namespace

std::vector<std::string> find_reply_faults(std::span<const std::uint8_t> script,
                                           const std::vector<KeySequence>& list, bool utf8,
                                           InputUnderTest& input) {
  Script steps(script);
  std::string stream;
  std::vector<std::string> expected;
  build_reply_stream(steps, known_sequences(list), utf8, stream, expected);
  // Reads end anywhere: their lengths come from the script too.
  for (std::size_t at = 0, turn = 0; at < stream.size(); ++turn) {
    // The script is read again from its start, and over again if needed, for lengths of 1 to 16: a
    // byte of 35 gives 1 + 3 = 4. The test for an empty script keeps the remainder from dividing
    // by zero.
    const std::size_t length = 1 + (script.empty() ? 0 : script[turn % script.size()] % 16U);
    input.receive(std::string_view(stream).substr(at, length));
    at += length;
  }
  // Settled before the keys are taken, so that bytes still held at the end of the stream are
  // decided and count in the comparison.
  input.settle();
  std::vector<std::string> keys;
  while (std::optional<std::string> key = input.take_key()) {
    keys.push_back(*key);
  }
  if (keys == expected) {
    return {};
  }
  return {"the stream " + visible(stream) + " gave " + visible_keys(keys) + " instead of " +
          visible_keys(expected)};
}

std::vector<std::string> find_decoding_faults(std::span<const std::uint8_t> script,
                                              const std::vector<KeySequence>& list,
                                              DecoderUnderTest& decoder) {
  Script steps(script);
  return Checker(list, decoder).run(steps);
}

}  // namespace tarvesto::fuzz
