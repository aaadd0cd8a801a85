// The key decoder against what real terminals send: their terminfo entries
// (as infocmp lists them) are the test data.
#include "terminal/key_decoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tarvesto {
namespace {

std::string f1() { return extended_key(scan::f1); }
std::string up() { return extended_key(scan::up); }
// The key expected for input that has none of its own: an unknown or cut-off sequence, or a
// character that cannot be passed on.
std::string other() { return extended_key(scan::other); }

// Counts up from F1's scan code, so 10 gives scan::f1 + 9. The tables use it for F1 to F10 only;
// F11 and F12 are named by constants of their own.
std::string function_key(int number) {
  return extended_key(static_cast<unsigned char>(scan::f1 + number - 1));
}

/// A terminal's key capabilities as its terminfo entry spells them.
struct Terminal {
  // Only labels failures; no expectation depends on it.
  const char* name;
  std::vector<KeySequence> entry;
};

// Besides being one of the terminals, this entry is the decoder's table in the unknown-sequence,
// cut-short and random-byte tests. A sequence added here must not be one that those tests expect
// to be unknown.
std::vector<KeySequence> xterm_entry() {
  return {{"\x1bOP", function_key(1)},
          {"\x1bOQ", function_key(2)},
          {"\x1bOR", function_key(3)},
          {"\x1bOS", function_key(4)},
          {"\x1b[15~", function_key(5)},
          {"\x1b[17~", function_key(6)},
          {"\x1b[18~", function_key(7)},
          {"\x1b[19~", function_key(8)},
          {"\x1b[20~", function_key(9)},
          {"\x1b[21~", function_key(10)},
          {"\x1b[23~", extended_key(scan::f11)},
          {"\x1b[24~", extended_key(scan::f12)},
          {"\x1bOA", up()},
          {"\x1bOB", extended_key(scan::down)},
          {"\x1bOC", extended_key(scan::right)},
          {"\x1bOD", extended_key(scan::left)},
          {"\x1bOH", extended_key(scan::home)},
          {"\x1bOF", extended_key(scan::end)},
          {"\x1b[5~", extended_key(scan::page_up)},
          {"\x1b[6~", extended_key(scan::page_down)},
          {"\x1b[2~", extended_key(scan::insert)},
          {"\x1b[3~", extended_key(scan::del)},
          {"\x1bOM", "\r"},
          {"\x7f", "\b"},
          {"\x1b[Z", extended_key(scan::back_tab)}};
}

// The same bytes may stand for different keys in different entries: Esc O l is F8 on the vt100,
// while the common sequences make it a comma.
std::vector<Terminal> terminals() {
  return {
      {"xterm", xterm_entry()},
      {"screen",
       {{"\x1bOP", function_key(1)},
        {"\x1b[1~", extended_key(scan::home)},
        {"\x1b[4~", extended_key(scan::end)},
        {"\x1bOA", up()},
        {"\x1b[21~", function_key(10)}}},
      {"linux",
       {{"\x1b[[A", function_key(1)},
        {"\x1b[[B", function_key(2)},
        {"\x1b[[C", function_key(3)},
        {"\x1b[[D", function_key(4)},
        {"\x1b[[E", function_key(5)},
        {"\x1b[17~", function_key(6)},
        {"\x1b[A", up()},
        {"\x1b[D", extended_key(scan::left)},
        {"\x1b[1~", extended_key(scan::home)},
        {"\x1b[4~", extended_key(scan::end)},
        {"\x1b\t", extended_key(scan::back_tab)}}},
      // The vt100's keypad keys double as its function keys 5 to 10.
      {"vt100",
       {{"\x1bOP", function_key(1)},
        {"\x1bOS", function_key(4)},
        {"\x1bOt", function_key(5)},
        {"\x1bOu", function_key(6)},
        {"\x1bOv", function_key(7)},
        {"\x1bOl", function_key(8)},
        {"\x1bOw", function_key(9)},
        {"\x1bOx", function_key(10)},
        {"\x1bOA", up()},
        {"\x1bOM", "\r"},
        {"\b", "\b"}}},
      {"vt220",
       {{"\x1bOP", function_key(1)},
        {"\x1b[17~", function_key(6)},
        {"\x1b[A", up()},
        {"\x1b[2~", extended_key(scan::insert)},
        {"\x1b[6~", extended_key(scan::page_down)},
        {"\b", "\b"}}},
      {"rxvt",
       {{"\x1b[11~", function_key(1)},
        {"\x1b[14~", function_key(4)},
        {"\x1b[7~", extended_key(scan::home)},
        {"\x1b[8~", extended_key(scan::end)},
        {"\x1b[A", up()},
        {"\x1bOM", "\r"}}},
  };
}

// The entry follows the common sequences, and where both list the same bytes the tests expect the
// entry's key: Esc O l must give F8 with the vt100's entry, not a comma.
std::vector<KeySequence> with_common(const std::vector<KeySequence>& entry) {
  std::vector<KeySequence> sequences = common_key_sequences();
  sequences.insert(sequences.end(), entry.begin(), entry.end());
  return sequences;
}

/// Feeds the bytes, ends a held sequence as a pause would, and returns
/// every key in order.
std::vector<std::string> decode(KeyDecoder& decoder, const std::string& bytes) {
  for (const char byte : bytes) {
    // Where char is signed, bytes from 0x80 up are negative; the cast makes them 128 to 255.
    decoder.feed(static_cast<unsigned char>(byte));
  }
  // Without this a lone Esc or an unfinished sequence would stay held and give no key.
  decoder.flush();
  std::vector<std::string> keys;
  // Taking keys until none is left lets a caller use the same decoder again without seeing old
  // keys.
  while (std::optional<std::string> key = decoder.take_key()) {
    keys.push_back(*key);
  }
  return keys;
}

// Each call builds a new decoder, so nothing held in one case can leak into the next.
std::vector<std::string> decode_for(const std::vector<KeySequence>& entry, const std::string& bytes,
                                    bool utf8 = true) {
  KeyDecoder decoder(with_common(entry), utf8);
  return decode(decoder, bytes);
}

using Keys = std::vector<std::string>;

// One decoder goes through a whole entry, so state left behind by one sequence would spoil the
// next. The x after each sequence checks where it ends: a decoder that read too far would swallow
// the x.
TEST(KeyDecodingTest, EveryTerminalsOwnSequencesGiveTheirKeys) {
  for (const Terminal& terminal : terminals()) {
    KeyDecoder decoder(with_common(terminal.entry), true);
    for (const KeySequence& sequence : terminal.entry) {
      // substr(1) leaves the first byte, mostly Esc, out of the message, so that printing it does
      // not send the terminal a live sequence.
      EXPECT_EQ(decode(decoder, sequence.bytes + "x"), (Keys{sequence.key, "x"}))
          << terminal.name << " " << sequence.bytes.substr(1);
    }
  }
}

TEST(KeyDecodingTest, CommonSpellingsWorkWhateverTheEntrySays) {
  struct Case {
    std::string bytes;
    std::string key;
  };
  const std::vector<Case> cases = {
      {"\x1bOP", f1()},
      {"\x1b[[A", f1()},
      {"\x1b[11~", f1()},
      {"\x1b[A", up()},
      {"\x1bOA", up()},
      {"\x1b[H", extended_key(scan::home)},
      {"\x1b[1~", extended_key(scan::home)},
      {"\x1b[8~", extended_key(scan::end)},
      {"\x1bOM", "\r"},
      {"\x1bOp", "0"},
      {"\x1bOy", "9"},
      {"\x1bOn", "."},
      {"\x1bOl", ","},
      {"\x1bOm", "-"},
  };
  for (const Terminal& terminal : terminals()) {
    for (const Case& the_case : cases) {
      // An entry that gives these bytes another key overrides the common spelling, so that pair is
      // skipped; the test of the terminals' own sequences covers it.
      const bool own_meaning = std::any_of(
          terminal.entry.begin(), terminal.entry.end(), [&](const KeySequence& sequence) {
            return sequence.bytes == the_case.bytes && sequence.key != the_case.key;
          });
      if (!own_meaning) {
        EXPECT_EQ(decode_for(terminal.entry, the_case.bytes), Keys{the_case.key})
            << terminal.name << " " << the_case.bytes.substr(1);
      }
    }
  }
}

TEST(KeyDecodingTest, SingleBytesHaveFixedMeanings) {
  // A zero first byte marks an extended key, so a NUL byte cannot stand for itself and comes out
  // as extended key 3. It is built with a count because the literal "\0" would make an empty
  // string.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\x7f", "\b"}, {"\b", "\b"}, {"\r", "\r"}, {"\n", "\r"},
      {"a", "a"},     {"=", "="},   {"\t", "\t"}, {std::string(1, '\0'), extended_key(3)},
  };
  for (const auto& [bytes, key] : cases) {
    EXPECT_EQ(decode_for({}, bytes), Keys{key}) << static_cast<int>(bytes[0]);
  }
}

// Esc also begins the escape sequences, so the decoder cannot give it out until another byte or a
// pause settles what it was. flush() stands for the pause: no time is measured here, and only the
// constant's value is checked.
TEST(KeyDecodingTest, ALoneEscIsHeldUntilThePauseAndThenIsEsc) {
  KeyDecoder decoder(common_key_sequences(), true);
  decoder.feed(0x1b);
  EXPECT_TRUE(decoder.holds_partial());
  EXPECT_FALSE(decoder.take_key().has_value());
  decoder.flush();
  EXPECT_FALSE(decoder.holds_partial());
  EXPECT_EQ(decoder.take_key(), "\x1b");
  EXPECT_EQ(escape_delay, std::chrono::milliseconds(25));
}

// A second Esc settles the first as a key and may itself begin a sequence: in Esc Esc [ A the
// first comes out as Esc and the rest as Up.
TEST(KeyDecodingTest, TwoEscsAreTwoKeysAndEscBeforeASequenceStaysEsc) {
  EXPECT_EQ(decode_for({}, "\x1b\x1b"), (Keys{"\x1b", "\x1b"}));
  EXPECT_EQ(decode_for({}, "\x1b\x1b[A"), (Keys{"\x1b", up()}));
}

TEST(KeyDecodingTest, EveryUnknownSequenceIsOneExtendedKeyAndNoLooseCharacters) {
  const std::vector<std::string> unknown = {
      "\x1b[1;5A",   // Ctrl-Up
      "\x1b[15;2~",  // Shift-F5
      "\x1b[1;2P",   // Shift-F1
      "\x1bO2P",     // Shift-F1 on old xterms
      "\x1b[200~",   // the start of a bracketed paste
      "\x1b[[Z",     // a Linux console key that no entry lists
      "\x1b[23$",    // rxvt's Shift-F11
      "\x1b[11^",    // rxvt's Ctrl-F1
      "\x1bx",       // Alt-x
  };
  for (const std::string& bytes : unknown) {
    // The tail catches errors both ways. A decoder that gave up early would let bytes such as the
    // 5A of Ctrl-Up through as typed characters, and one that stopped late would swallow the "="
    // or spoil the F1.
    EXPECT_EQ(decode_for(xterm_entry(), bytes + "=" + "\x1bOP"), (Keys{other(), "=", f1()}))
        << bytes.substr(1);
  }
}

// No byte follows these, so only the flush ends them. The bytes held must come out as one key
// together, not as Esc and then "[", "1" and "2".
TEST(KeyDecodingTest, ASequenceCutShortByThePauseIsOneExtendedKey) {
  for (const std::string bytes : {"\x1b[", "\x1bO", "\x1b[12", "\x1b[1;", "\x1b[["}) {
    EXPECT_EQ(decode_for(xterm_entry(), bytes), Keys{other()}) << bytes.substr(1);
  }
}

// The breaking byte is not lost with the sequence it breaks: it is decoded again from the start.
// Esc [ 1 Esc [ A gives the unknown key and then Up, and a carriage return or DEL keeps its usual
// meaning.
TEST(KeyDecodingTest, AByteThatBreaksASequenceStartsAfresh) {
  EXPECT_EQ(decode_for({}, "\x1b[1\x1b[A"), (Keys{other(), up()}));
  EXPECT_EQ(decode_for({}, "\x1b[1\r"), (Keys{other(), "\r"}));
  EXPECT_EQ(decode_for({}, "\x1b[1;\x7f"), (Keys{other(), "\b"}));
}

TEST(KeyDecodingTest, Utf8CharactersArriveAsTheirCodePageByte) {
  // A bad character gives one unknown key however many bytes it took, but c0 80 gives two, since
  // c0 begins nothing and 80 is then a stray. The literal before "a" is split because a hex escape
  // takes in every hex digit after it, and a is one.
  const std::vector<std::pair<std::string, Keys>> cases = {
      {"\xc3\xa9", {"\x82"}},            // é
      {"\xe2\x94\x80", {"\xc4"}},        // the box-drawing line: 196
      {"\xc2\xa0", {"\xff"}},            // no-break space: 255
      {"\xe2\x98\xba", {other()}},       // ☺ stands for code 1, not a key
      {"\xe2\x86\x90", {other()}},       // ← stands for code 27, never Esc
      {"\xe4\xb8\xad", {other()}},       // not in the code page
      {"\xf0\x9f\x98\x80", {other()}},   // not in the code page
      {"\x80", {other()}},               // a stray continuation byte
      {"\xc0\x80", {other(), other()}},  // never a lead byte
      {"\xe0\x83\xa9", {other()}},       // é, overlong
      {"\xc3"
       "a",
       {other(), "a"}},         // cut short by a byte
      {"\xe2\x94", {other()}},  // cut short by the pause
  };
  for (const auto& [bytes, keys] : cases) {
    EXPECT_EQ(decode_for({}, bytes), keys) << bytes;
  }
}

// In UTF-8 both bytes would be lead bytes of unfinished characters; here they must pass through
// unchanged.
TEST(KeyDecodingTest, OutsideUtf8EveryByteIsItsOwnKey) {
  EXPECT_EQ(decode_for({}, "\xc4\xe9", false), (Keys{"\xc4", "\xe9"}));
}

TEST(KeyDecodingTest, ArbitraryBytesGiveOnlyWellFormedKeysAndNeverHoldBytesForever) {
  // The fixed seed feeds the same bytes on every run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 random(20240607);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    // Even rounds decode UTF-8 and odd rounds take single bytes, so both modes get 100 rounds.
    KeyDecoder decoder(with_common(xterm_entry()), round % 2 == 0);
    std::size_t fed = 0;
    for (int i = 0; i < 300; ++i) {
      // Plenty of escape bytes, so that sequences start often.
      decoder.feed(static_cast<unsigned char>(i % 5 == 0 ? 0x1b : byte(random)));
      ++fed;
    }
    // No bytes are added here: the call flushes what is still held and collects all the keys
    // queued by the loop above.
    const Keys keys = decode(decoder, "");
    EXPECT_FALSE(decoder.holds_partial());
    // Each key must use up at least one byte, so 300 bytes give at most 300 keys.
    EXPECT_LE(keys.size(), fed);
    for (const std::string& key : keys) {
      // A key is either one byte other than zero or a zero byte and a code. An empty key, a lone
      // zero byte or anything longer fails.
      const bool ordinary = key.size() == 1 && key[0] != '\0';
      const bool extended = key.size() == 2 && key[0] == '\0';
      ASSERT_TRUE(ordinary || extended) << key.size();
    }
  }
}

}  // namespace
}  // namespace tarvesto
