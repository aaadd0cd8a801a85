// The key decoder against what real terminals send: their terminfo entries
// (as infocmp lists them) are the test data.
#include "input/key_decoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/keys.h"
#include "input/decoded_keys.h"

namespace tarvesto {
namespace {

// Keys are compared as std::string because an extended key is two bytes, a zero byte and a scan
// code, and a C string would end at the zero.
std::string f1() { return std::string(keys::f1); }
std::string up() { return keys::extended(keys::scan::up); }
// The key that stands for a character the program cannot take, such as one outside its code page.
std::string other() { return keys::extended(keys::scan::other); }
constexpr const char* esc = "\x1b";

using keys::function_key;

/// A terminal's key capabilities as its terminfo entry spells them.
struct Terminal {
  const char* name;
  std::vector<KeySequence> entry;
};

// Lists the cursor keys with O after Esc and not the form with a bracket; that one has to come
// from the common list. The keypad's Enter gives the same key as Enter, and byte 0x7F is
// Backspace.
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
          {"\x1b[23~", keys::extended(keys::scan::f11)},
          {"\x1b[24~", keys::extended(keys::scan::f12)},
          {"\x1bOA", up()},
          {"\x1bOB", keys::extended(keys::scan::down)},
          {"\x1bOC", keys::extended(keys::scan::right)},
          {"\x1bOD", keys::extended(keys::scan::left)},
          {"\x1bOH", keys::extended(keys::scan::home)},
          {"\x1bOF", keys::extended(keys::scan::end)},
          {"\x1b[5~", keys::extended(keys::scan::page_up)},
          {"\x1b[6~", keys::extended(keys::scan::page_down)},
          {"\x1b[2~", keys::extended(keys::scan::insert)},
          {"\x1b[3~", keys::extended(keys::scan::del)},
          {"\x1bOM", "\r"},
          {"\x7f", "\b"},
          {"\x1b[Z", keys::extended(keys::scan::back_tab)}};
}

// The first five function keys have a second bracket, so a decoder that ended a sequence at the
// first character after the bracket would leave a letter behind. Esc and Tab is listed as
// back-tab; unlisted, Esc with a character is an Alt key and gives nothing.
std::vector<KeySequence> linux_entry() {
  return {{"\x1b[[A", function_key(1)},
          {"\x1b[[B", function_key(2)},
          {"\x1b[[C", function_key(3)},
          {"\x1b[[D", function_key(4)},
          {"\x1b[[E", function_key(5)},
          {"\x1b[17~", function_key(6)},
          {"\x1b[A", up()},
          {"\x1b[D", keys::extended(keys::scan::left)},
          {"\x1b[1~", keys::extended(keys::scan::home)},
          {"\x1b[4~", keys::extended(keys::scan::end)},
          {"\x1b\t", keys::extended(keys::scan::back_tab)}};
}

/// The vt100's keypad keys double as its function keys 5 to 10.
std::vector<KeySequence> vt100_entry() {
  // Esc O l is function key 8 here but a comma in the common list, so this entry tests that a
  // terminal's own list takes precedence.
  return {{"\x1bOP", function_key(1)},
          {"\x1bOS", function_key(4)},
          {"\x1bOt", function_key(5)},
          {"\x1bOu", function_key(6)},
          {"\x1bOv", function_key(7)},
          {"\x1bOl", function_key(8)},
          {"\x1bOw", function_key(9)},
          {"\x1bOx", function_key(10)},
          {"\x1bOA", up()},
          {"\x1bOM", "\r"},
          {"\b", "\b"}};
}

// The tests that loop over terminals share this table, so an entry added here is tried whole,
// split byte by byte and against the common spellings.
std::vector<Terminal> terminals() {
  return {
      {"xterm", xterm_entry()},
      {"screen",
       {{"\x1bOP", function_key(1)},
        {"\x1b[1~", keys::extended(keys::scan::home)},
        {"\x1b[4~", keys::extended(keys::scan::end)},
        {"\x1bOA", up()},
        {"\x1b[21~", function_key(10)}}},
      {"linux", linux_entry()},
      {"vt100", vt100_entry()},
      {"vt220",
       {{"\x1bOP", function_key(1)},
        {"\x1b[17~", function_key(6)},
        {"\x1b[A", up()},
        {"\x1b[2~", keys::extended(keys::scan::insert)},
        {"\x1b[6~", keys::extended(keys::scan::page_down)},
        {"\b", "\b"}}},
      {"rxvt",
       {{"\x1b[11~", function_key(1)},
        {"\x1b[14~", function_key(4)},
        {"\x1b[7~", keys::extended(keys::scan::home)},
        {"\x1b[8~", keys::extended(keys::scan::end)},
        {"\x1b[A", up()},
        {"\x1bOM", "\r"}}},
  };
}

// The entry must come after the common sequences, because of two sequences with the same bytes the
// later one wins. The other way round a vt100's function key 8 would become a comma.
std::vector<KeySequence> with_common(const std::vector<KeySequence>& entry) {
  std::vector<KeySequence> sequences = common_key_sequences();
  sequences.insert(sequences.end(), entry.begin(), entry.end());
  return sequences;
}

/// Feeds the bytes, settles what is held as the end of input would, and
/// returns every key in order.
std::vector<std::string> decode(KeyDecoder& decoder, const std::string& bytes) {
  // The decoder belongs to the caller and can be used for several inputs in a row. The cast keeps
  // bytes from 0x80 up from turning negative.
  for (const char byte : bytes) {
    decoder.feed(static_cast<unsigned char>(byte));
  }
  // Has to come before the keys are taken: a lone Esc or a paste without its end becomes available
  // only when settled.
  decoder.settle();
  std::vector<std::string> keys;
  while (std::optional<std::string> key = key_text(decoder.take_key())) {
    keys.push_back(*key);
  }
  return keys;
}

// Uses a new decoder, so the result depends on nothing fed before.
std::vector<std::string> decode_for(const std::vector<KeySequence>& entry, const std::string& bytes,
                                    bool utf8 = true) {
  KeyDecoder decoder(with_common(entry), utf8);
  return decode(decoder, bytes);
}

using Keys = std::vector<std::string>;

// Appends the key that tests send last to show that the decoder has found its way back to ordinary
// typing.
Keys with_seven(Keys keys) {
  keys.emplace_back("7");
  return keys;
}

TEST(KeyDecodingTest, EveryTerminalsOwnSequencesGiveTheirKeys) {
  for (const Terminal& terminal : terminals()) {
    // One decoder takes the whole list, so a sequence that left something behind would spoil the
    // next.
    KeyDecoder decoder(with_common(terminal.entry), true);
    for (const KeySequence& sequence : terminal.entry) {
      // The x shows that the sequence ended exactly at its last byte: a key matched too early
      // would leave bytes that come out as keys, and one matched too late would swallow the x.
      EXPECT_EQ(decode(decoder, sequence.bytes + "x"), (Keys{sequence.key, "x"}))
          << terminal.name << " " << sequence.bytes.substr(1);
    }
  }
}

TEST(KeyDecodingTest, OfTheSameBytesTheLaterSequenceWins) {
  // A terminal's own list comes after the common one and says what its
  // bytes are, an 8-bit spelling standing for the same bytes as the 7-bit.
  const std::vector<KeySequence> entry = {{"\x1b[2~", f1()},
                                          {"\x1bOP", keys::extended(keys::scan::home)},
                                          {"\x9b"
                                           "B",
                                           function_key(12)}};
  // The last case is not in the entry and keeps its common meaning, so overriding one sequence
  // leaves the others in place.
  const struct {
    std::string bytes;
    std::string key;
  } cases[] = {{"\x1b[2~", f1()},
               {"\x1bOP", keys::extended(keys::scan::home)},
               {"\x1b[B", function_key(12)},
               {"\x1b[3~", keys::extended(keys::scan::del)}};
  for (const auto& c : cases) {
    EXPECT_EQ(decode_for(entry, c.bytes + "x"), (Keys{c.key, "x"})) << c.bytes.substr(1);
  }
  // The rule also holds within one list and for more than two sequences: the third of three wins.
  KeyDecoder twice({{"\x1b[Q", f1()}, {"\x1b[Q", up()}, {"\x1b[Q", function_key(3)}}, true);
  EXPECT_EQ(decode(twice, "\x1b[Q"), (Keys{function_key(3)}));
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
      {"\x1b[H", keys::extended(keys::scan::home)},
      {"\x1b[1~", keys::extended(keys::scan::home)},
      {"\x1b[8~", keys::extended(keys::scan::end)},
      {"\x1bOM", "\r"},
      {"\x1bOp", "0"},
      {"\x1bOy", "9"},
      {"\x1bOn", "."},
      {"\x1bOl", ","},
      {"\x1bOm", "-"},
  };
  for (const Terminal& terminal : terminals()) {
    for (const Case& the_case : cases) {
      // Skips a spelling that the terminal itself lists for another key, as vt100 does with Esc O
      // l. A terminal that lists the same key for it is still checked.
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
  // Both line-end bytes give Enter and both 0x08 and 0x7F give Backspace, with no entry to say so.
  // The zero byte is built with a length, as a literal would be an empty string.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\x7f", "\b"}, {"\b", "\b"},
      {"\r", "\r"},   {"\n", "\r"},
      {"a", "a"},     {"=", "="},
      {"\t", "\t"},   {std::string(1, '\0'), keys::extended(keys::scan::ctrl_at)},
  };
  for (const auto& [bytes, key] : cases) {
    EXPECT_EQ(decode_for({}, bytes), Keys{key}) << static_cast<int>(bytes[0]);
  }
}

TEST(KeyDecodingTest, ALoneEscIsHeldUntilSettledAndThenIsEsc) {
  KeyDecoder decoder(common_key_sequences(), true);
  // After Esc the decoder cannot tell a key press from the start of a sequence. It reports a
  // partial input and gives no key until more bytes come or the caller settles it.
  decoder.feed(0x1b);
  EXPECT_TRUE(decoder.holds_partial());
  EXPECT_FALSE(key_text(decoder.take_key()).has_value());
  decoder.settle();
  EXPECT_FALSE(decoder.holds_partial());
  EXPECT_EQ(key_text(decoder.take_key()), esc);
}

TEST(KeyDecodingTest, TwoEscsAreTwoKeysAndEscBeforeASequenceStaysEsc) {
  // The second Esc does not make an Alt key of the first. The first comes out as a key, and the
  // second may still begin a sequence, as the next two lines show.
  EXPECT_EQ(decode_for({}, "\x1b\x1b"), (Keys{esc, esc}));
  EXPECT_EQ(decode_for({}, "\x1b\x1b[A"), (Keys{esc, up()}));
  EXPECT_EQ(decode_for({}, "\x1b\x1b\x1bOP"), (Keys{esc, esc, f1()}));
}

TEST(KeyDecodingTest, EscAndACharacterThatBeginsNoSequenceAreAnAltKeyAndGiveNothing) {
  // What a terminal sends for Alt-x, Alt-1, Alt-Enter, Alt-Backspace ...
  for (const std::string key : {"x", "1", "=", "\r", "\n", "\x7f", " ", "\x03", "\xc3\xa9"}) {
    for (const bool utf8 : {true, false}) {
      // In a single-byte locale Alt would take the first byte and the second would come out as a
      // key, so the expectation below holds just for UTF-8.
      if (!utf8 && key.size() > 1) {
        continue;  // two characters there
      }
      // The 7 must survive: the decoder may drop the pair but nothing after it.
      EXPECT_EQ(decode_for(xterm_entry(), "\x1b" + key + "7", utf8), Keys{"7"})
          << static_cast<int>(static_cast<unsigned char>(key[0])) << " utf8 " << utf8;
    }
  }
  // Split anywhere, the pair is the same pair.
  KeyDecoder decoder(with_common(xterm_entry()), true);
  // No settling here: the second byte completes the pair at once, so nothing is held and nothing
  // is left to wait for.
  decoder.feed(0x1b);
  EXPECT_TRUE(decoder.holds_partial());
  decoder.feed('x');
  EXPECT_FALSE(decoder.holds_partial());
  EXPECT_EQ(key_text(decoder.take_key()), std::nullopt);
}

/// A sequence that a terminal sends and that is no key of the program.
struct Foreign {
  const char* name;
  std::string bytes;

  // Found by GoogleTest through the argument's type. It prints the name, so the escape bytes do
  // not reach the terminal that shows the test output.
  friend void PrintTo(const Foreign& foreign, std::ostream* out) { *out << foreign.name; }
};

class ForeignSequenceTest : public ::testing::TestWithParam<Foreign> {};

TEST_P(ForeignSequenceTest, IsConsumedWholeAndLeavesTheKeysAroundItAlone) {
  // The key before shows that earlier input is untouched. The plain key and the F1 after it show
  // that the decoder has left the sequence and can begin a new one.
  EXPECT_EQ(decode_for(xterm_entry(), "1" + GetParam().bytes + "=" + "\x1bOP"),
            (Keys{"1", "=", f1()}));
}

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

// These are keys with modifiers, replies to queries, and strings ended by a bell or by Esc and a
// backslash. Many contain digits or letters that would show up as typed keys if the end were
// misjudged. The long ones check that length does not matter: twenty times "1;" with two bytes
// before and one after makes 43 bytes, and the LongOsc data runs to 4800. A sequence given up
// halfway would spill its tail as keys.
INSTANTIATE_TEST_SUITE_P(
    Terminals, ForeignSequenceTest,
    ::testing::Values(
        Foreign{"CtrlUp", "\x1b[1;5A"}, Foreign{"ShiftF5", "\x1b[15;2~"},
        Foreign{"ShiftF1", "\x1b[1;2P"}, Foreign{"ShiftF1OfOldXterms", "\x1bO2P"},
        Foreign{"BracketedPasteEnd", "\x1b[201~"}, Foreign{"UnlistedLinuxKey", "\x1b[[Z"},
        Foreign{"RxvtShiftF11", "\x1b[23$"}, Foreign{"RxvtCtrlF1", "\x1b[11^"},
        Foreign{"FortyThreeByteSequence", "\x1b[" + repeated("1;", 20) + "A"},
        Foreign{"ThousandParameterBytes", "\x1b[" + repeated("9", 1000) + "~"},
        Foreign{"DeviceAttributes", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"},
        Foreign{"SecondaryDeviceAttributes", "\x1b[>41;390;0c"}, Foreign{"StatusAnswer", "\x1b[0n"},
        Foreign{"CursorPosition", "\x1b[24;80R"}, Foreign{"ModeReport", "\x1b[?2004;2$y"},
        Foreign{"IntermediateBeforeFinal", "\x1b[0 q"},
        Foreign{"OscEndedByBell", "\x1b]11;rgb:0000/0000/0000\x07"},
        Foreign{"OscEndedBySt", "\x1b]0;title 12345\x1b\\"},
        Foreign{"LongOsc", "\x1b]52;c;" + repeated("MTIzNDU2Nzg5", 400) + "\x07"},
        Foreign{"DcsReply", "\x1bP1$r0;1m\x1b\\"}, Foreign{"Apc", "\x1b_Gi=1;OK\x1b\\"},
        Foreign{"Pm", "\x1b^private 42\x1b\\"}, Foreign{"Sos", "\x1bXstring 7\x1b\\"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(KeyDecodingTest, ASplitSequenceGivesNothingUntilItsLastByte) {
  for (const Terminal& terminal : terminals()) {
    KeyDecoder decoder(with_common(terminal.entry), true);
    for (const KeySequence& sequence : terminal.entry) {
      // Entries that do not start with Esc are single bytes here, so there is nothing to split.
      if (sequence.bytes[0] != '\x1b') {
        continue;
      }
      // Feeds all bytes but the last and asks for a key after each one, as if every byte came in a
      // read of its own.
      for (const char byte : sequence.bytes.substr(0, sequence.bytes.size() - 1)) {
        decoder.feed(static_cast<unsigned char>(byte));
        EXPECT_FALSE(key_text(decoder.take_key()).has_value())
            << terminal.name << sequence.bytes.substr(1);
      }
      // The key must be there as soon as the last byte is, without settling; otherwise such keys
      // would lag until the next pause.
      decoder.feed(static_cast<unsigned char>(sequence.bytes.back()));
      EXPECT_EQ(key_text(decoder.take_key()), sequence.key)
          << terminal.name << sequence.bytes.substr(1);
      EXPECT_FALSE(decoder.holds_partial());
    }
  }
}

TEST(KeyDecodingTest, SettlingKeepsALoneEscButDropsALongerPiece) {
  // Esc and an introducer alone are Alt with that key.
  const std::vector<std::pair<std::string, Keys>> cases = {
      {"\x1b", {esc}}, {"\x1b[", {}},        {"\x1bO", {}},
      {"\x1b]", {}},   {"\x1b[12", {}},      {"\x1b[1;", {}},
      {"\x1b[[", {}},  {"\x1b]0;title", {}}, {"\x1b]0;title\x1b", {esc}},
  };
  for (const auto& [bytes, keys] : cases) {
    EXPECT_EQ(decode_for(xterm_entry(), bytes), keys) << bytes.substr(1);
  }
}

TEST(KeyDecodingTest, AByteThatBreaksASequenceStartsAfresh) {
  // An Esc inside a sequence drops the part before it and starts a new one, so the cursor key is
  // recognised whole.
  EXPECT_EQ(decode_for({}, "\x1b[1\x1b[A"), (Keys{up()}));
  // A control byte inside a sequence drops what was held and then acts as the key it is: Enter
  // here, Backspace in the next line.
  EXPECT_EQ(decode_for({}, "\x1b[1\r"), (Keys{"\r"}));
  EXPECT_EQ(decode_for({}, "\x1b[1;\x7f"), (Keys{"\b"}));
  EXPECT_EQ(decode_for({}, "\x1b[\r"), (Keys{"\r"}));
  // Byte 0x18 breaks off a string that has no end yet. It comes out as a key itself, and the x
  // after it is typed text again.
  EXPECT_EQ(decode_for({}, "\x1b]title\x18x"), (Keys{"\x18", "x"}));
}

/// Bytes held unfinished, and the keys they were once a terminal's own
/// sequence proves them typed: a lone Esc is Esc; Esc and the character
/// after it were Alt with that key, and what followed was typed.
const std::vector<std::pair<std::string, Keys>>& held_and_typed() {
  // Static because a reference to it is returned; it is built once and shared by two tests. In the
  // fourth case Esc and the bracket go as an Alt key and the 1 and the semicolon remain. In the
  // sixth the two UTF-8 bytes come out as the one code page byte 0x82.
  static const std::vector<std::pair<std::string, Keys>> cases = {
      {"\x1b", {esc}},
      {"\x1b[", {}},
      {"\x1bO", {}},
      {"\x1b[1;", {"1", ";"}},
      {"\x1bO12", {"1", "2"}},
      {"\x1b]5\xc3\xa9", {"5", "\x82"}},
      {"\x1b]5\x1b", {"5", esc}},
  };
  return cases;
}

TEST(KeyDecodingTest, BytesHeldWhenAReplyArrivesWereTypedAndComeOutAsKeys) {
  // Joined from two strings because the 0 after the hex escape would be read as another of its
  // digits.
  const std::string eight_bit_answer = std::string("\xc2\x9b") + "0n";
  // Status answer, device attributes, cursor position, mode report and an 8-bit status answer: a
  // terminal sends these whole, so bytes held before one cannot be its beginning.
  const std::vector<std::string> replies = {"\x1b[0n", "\x1b[?62;22c", "\x1b[3;7R",
                                            "\x1b[?2026;2$y", eight_bit_answer};
  for (const std::string& reply : replies) {
    for (const auto& [bytes, keys] : held_and_typed()) {
      // The reply itself gives no key, so the typed keys are followed directly by the 7.
      EXPECT_EQ(decode_for(xterm_entry(), bytes + reply + "7"), with_seven(keys))
          << bytes.substr(1) << " then " << reply.substr(1);
    }
  }
}

// A key sequence proves nothing about the bytes before it, unlike a reply. They are taken for a
// sequence cut short and dropped, even when the new sequence is itself no key of the program, as
// in the last line.
TEST(KeyDecodingTest, BytesHeldWhenAnotherSequenceBeginsAreAPieceAndGiveNothing) {
  EXPECT_EQ(decode_for(xterm_entry(), "\x1b[1;\x1bOP"), Keys{f1()});
  EXPECT_EQ(decode_for(xterm_entry(), "\x1b]0;t\x1b[A"), Keys{up()});
  EXPECT_EQ(decode_for(xterm_entry(), "\x1b[1\x1b[1;5A="), Keys{"="});
}

TEST(KeyDecodingTest, OnlyAnswersToAStatusRequestAreCounted) {
  KeyDecoder decoder(common_key_sequences(), true);
  // Counted are 0n and 3n. The others look alike but are no status answers: 6n and 5n are
  // requests, R reports the cursor and c the attributes, and the last piece has no final byte.
  decode(decoder, "\x1b[0n\x1b[3n\x1b[6n\x1b[24;80R\x1b[?1;2c\x1b[5n\x1b[0");
  EXPECT_EQ(decoder.take_status_answers(), 2);
  // Taking the count sets it back to zero, so an answer is not counted twice.
  EXPECT_EQ(decoder.take_status_answers(), 0);
}

TEST(KeyDecodingTest, Utf8CharactersArriveAsTheirCodePageByte) {
  // One character makes one key however many bytes it has, also when the code page lacks it.
  // Malformed input follows the same idea: an overlong form is one key, a character cut short is
  // one key and the byte that cut it is read afresh. The bytes 0xC0 and 0x80 cannot belong
  // together and make two.
  const std::vector<std::pair<std::string, Keys>> cases = {
      {"\xc3\xa9", {"\x82"}},           // é
      {"\xe2\x94\x80", {"\xc4"}},       // the box-drawing line: 196
      {"\xc2\xa0", {"\xff"}},           // no-break space: 255
      {"\xe2\x98\xba", {other()}},      // ☺ stands for code 1, not a key
      {"\xe2\x86\x90", {other()}},      // ← stands for code 27, never Esc
      {"\xe4\xb8\xad", {other()}},      // not in the code page
      {"\xf0\x9f\x98\x80", {other()}},  // not in the code page
      {"\xf4\x8f\xbf\xbf", {other()}},  // the last character there is: one key
      {"\xf4\x80\x80\x80"
       "1",
       {other(), "1"}},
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

TEST(KeyDecodingTest, OutsideUtf8EveryByteIsItsOwnKey) {
  // These two bytes would be a malformed character in UTF-8; here both pass through unchanged.
  EXPECT_EQ(decode_for({}, "\xc4\xe9", false), (Keys{"\xc4", "\xe9"}));
}

TEST(KeyDecodingTest, ArbitraryBytesGiveOnlyWellFormedKeysAndNeverHoldBytesForever) {
  // The fixed seed makes the bytes the same in each run, so a failure can be repeated.
  std::mt19937 random(20240607);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    // Even rounds decode UTF-8 and odd ones single bytes, a hundred rounds each.
    KeyDecoder decoder(with_common(xterm_entry()), round % 2 == 0);
    std::size_t fed = 0;
    for (int i = 0; i < 300; ++i) {
      // Plenty of escape bytes, so that sequences start often.
      decoder.feed(static_cast<unsigned char>(i % 5 == 0 ? 0x1b : byte(random)));
      ++fed;
    }
    // Feeds nothing more; it settles the decoder and takes out the keys.
    const Keys keys = decode(decoder, "");
    EXPECT_FALSE(decoder.holds_partial());
    // A key needs at least one byte of input. Extended keys are two bytes long as text but count
    // once.
    EXPECT_LE(keys.size(), fed);
    for (const std::string& key : keys) {
      // A key is either one byte other than zero, or a zero byte followed by a scan code. A lone
      // zero byte would be half an extended key.
      const bool ordinary = key.size() == 1 && key[0] != '\0';
      const bool extended = key.size() == 2 && key[0] == '\0';
      ASSERT_TRUE(ordinary || extended) << key.size();
    }
  }
}

/// A key that a terminfo entry of Debian's ncurses-term lists in a form
/// that the grammar alone would read otherwise.
struct ListedCase {
  // The listed sequence is added to the common ones; the bytes and keys show where it ends and
  // what follows it.
  const char* terminal;
  KeySequence listed;
  std::string bytes;
  Keys keys;
};

TEST(KeyDecodingTest, AListedKeyWinsOverTheGrammar) {
  const std::string del = keys::extended(keys::scan::del);
  const std::string end = keys::extended(keys::scan::end);
  // By the grammar Esc P, Esc X, Esc ], Esc ^ and Esc _ open strings that would swallow the next
  // character; listed, they are whole keys. Listed keys can also begin one another. In ncsa the
  // piece without the tilde is F1, yet with the tilde it is still function key 7. In minitel Esc O
  // P 1 is one key, but with a 9 the decoder falls back to F1 and a typed 9. In ti928-8 a key
  // listed in 8-bit form arrives in 7-bit form.
  const std::vector<ListedCase> cases = {
      {"vt52", {"\x1bP", f1()}, "\x1bP=", {f1(), "="}},
      {"vt52", {"\x1bP", f1()}, "\x1bP\x1b[0n", {f1()}},
      {"hpterm", {"\x1bP", del}, "\x1bP1", {del, "1"}},
      {"st52", {"\x1bX", function_key(9)}, "\x1bX2", {function_key(9), "2"}},
      {"vi50", {"\x1b]", function_key(2)}, "\x1b]3", {function_key(2), "3"}},
      {"att4420", {"\x1b^", function_key(3)}, "\x1b^4", {function_key(3), "4"}},
      {"vi300", {"\x1b_A\x1b\\", f1()}, "\x1b_A\x1b\\5", {f1(), "5"}},
      {"ti928-8",
       {"\x9f"
        "1\x9c",
        f1()},
       "\x1b_1\x1b\\6",
       {f1(), "6"}},
      {"xterm-8bit",
       {"\x9b"
        "11~",
        f1()},
       "\x1b[11~7",
       {f1(), "7"}},
      {"ibm3151", {"\x1bP \b", function_key(4)}, "\x1bP \b8", {function_key(4), "8"}},
      {"minitel", {"\x1bOP1", function_key(6)}, "\x1bOP1\x1bOP9", {function_key(6), f1(), "9"}},
      {"terminology", {"\x1b[OF", end}, "\x1b[OF\x1b[Ox1", {end, "x", "1"}},
      {"ibmpc", {"\x1b[\b", function_key(7)}, "\x1b[\b2", {function_key(7), "2"}},
      {"dp8242",
       {"\x1bO\x1b"
        "e",
        function_key(8)},
       "\x1bO\x1b"
       "e3",
       {function_key(8), "3"}},
      {"tws",
       {"\x1b[1u\x17", f1()},
       "\x1b[1u\x17"
       "4",
       {f1(), "4"}},
      {"ncsa", {"\x1b[18", f1()}, "\x1b[18\x1b[18~", {f1(), function_key(7)}},
      {"att4426", {"\x1bO", function_key(10)}, "\x1bO", {function_key(10)}},
  };
  for (const ListedCase& the_case : cases) {
    EXPECT_EQ(decode_for({the_case.listed}, the_case.bytes), the_case.keys) << the_case.terminal;
    // However the bytes are split into reads, nothing changes: the decoder
    // sees one byte at a time.
    KeyDecoder decoder(with_common({the_case.listed}), false);
    // Repeats the case outside UTF-8, where the same keys must result.
    EXPECT_EQ(decode(decoder, the_case.bytes), the_case.keys) << the_case.terminal << " 8-bit";
  }
}

/// Bytes in a single-byte locale and in UTF-8, and the keys they make.
struct EightBitCase {
  const char* name;
  // The introducers as single bytes from 0x80 to 0x9F, which is how a single-byte locale receives
  // them.
  std::string raw;
  // The same characters encoded in UTF-8, 0x9B as 0xC2 0x9B for example. The text may differ from
  // the raw form, as in OscToSt, where it holds an é.
  std::string utf8;
  Keys keys;
  // How many status answers the decoder must have counted. These give no key, so the keys alone
  // would not show that one was recognised.
  int status_answers;
};

TEST(KeyDecodingTest, EightBitIntroducersReadLikeTheirSevenBitForms) {
  const std::vector<EightBitCase> cases = {
      {"StatusAnswer",
       "1\x9b"
       "0n2",
       "1\xc2\x9b"
       "0n2",
       {"1", "2"},
       1},
      {"TroubleAnswer",
       "\x9b"
       "3n",
       "\xc2\x9b"
       "3n",
       {},
       1},
      {"CursorReport",
       "\x9b"
       "24;80R=",
       "\xc2\x9b"
       "24;80R=",
       {"="},
       0},
      {"DeviceAttributes", "\x9b?62;22c", "\xc2\x9b?62;22c", {}, 0},
      {"Key",
       "\x9b"
       "A\x8fP",
       "\xc2\x9b"
       "A\xc2\x8fP",
       {up(), f1()},
       0},
      {"OscToSt",
       "\x9d"
       "0;title\x9c"
       "3",
       "\xc2\x9d"
       "0;t\xc3\xa9tle\xc2\x9c"
       "3",
       {"3"},
       0},
      {"DcsToBell",
       "\x90"
       "1$r0m\x07"
       "4",
       "\xc2\x90"
       "1$r0m\x07"
       "4",
       {"4"},
       0},
      {"ApcPmSos",
       "\x9f"
       "a\x9c\x9e"
       "b\x9c\x98"
       "c\x9c"
       "5",
       "\xc2\x9f"
       "a\xc2\x9c\xc2\x9e"
       "b\xc2\x9c\xc2\x98"
       "c\xc2\x9c"
       "5",
       {"5"},
       0},
      {"StrayStGivesNothing",
       "\x9c"
       "6",
       "\xc2\x9c"
       "6",
       {"6"},
       0},
      {"AnswerBehindEscFencesIt",
       "\x1b\x9b"
       "0n",
       "\x1b\xc2\x9b"
       "0n",
       {esc},
       1},
      {"AnswerBehindAPieceProvesItTyped",
       "\x1b[1\x9b"
       "0n",
       "\x1b[1\xc2\x9b"
       "0n",
       {"1"},
       1},
  };
  for (const EightBitCase& the_case : cases) {
    for (const bool utf8 : {false, true}) {
      // A new decoder for each run, so that neither held bytes nor counted answers carry over.
      KeyDecoder decoder(with_common(xterm_entry()), utf8);
      EXPECT_EQ(decode(decoder, utf8 ? the_case.utf8 : the_case.raw), the_case.keys)
          << the_case.name << " utf8 " << utf8;
      EXPECT_EQ(decoder.take_status_answers(), the_case.status_answers) << the_case.name;
    }
  }
  // Raw C1 bytes in UTF-8 are malformed, and the other C1 codes no
  // introducer: each stays one key.
  EXPECT_EQ(decode_for({},
                       "\x9b"
                       "0n"),
            (Keys{other(), "0", "n"}));
  EXPECT_EQ(decode_for({}, "\xc2\x85"), Keys{other()});
  // The same code outside UTF-8 is an ordinary character of the locale and keeps its byte.
  EXPECT_EQ(decode_for({}, "\x85", false), Keys{"\x85"});
}

TEST(KeyDecodingTest, ModeReportsAreRepliesAndAreHandedOn) {
  KeyDecoder decoder(common_key_sequences(), true);
  // The first two reports, one in 7-bit and one in 8-bit form, carry a mode and its state. The
  // third has three numbers and gives no report, but it is still consumed without a key.
  EXPECT_EQ(decode(decoder, "\x1b[?2026;2$y1\xc2\x9b?2004;0$y\x1b[?1;2;3$y"), Keys{"1"});
  EXPECT_EQ(decoder.take_mode_reports(), (std::vector<ModeReport>{{2026, 2}, {2004, 0}}));
  EXPECT_TRUE(decoder.take_mode_reports().empty());
}

// Spells a complete paste the way key_text does, so it can stand in a list of expected keys.
std::string paste(const std::string& text) { return "paste:" + text; }

TEST(KeyDecodingTest, ABracketedPasteIsOneUnitAndNeverKeys) {
  // Escape sequences inside a paste stay text, except for a status answer, which is cut out: 1,2
  // and ,3 close up again. A character outside the code page becomes a zero byte, so that text
  // needs an explicit length. An Esc held when the paste begins comes out as a key before it.
  const std::vector<std::pair<std::string, Keys>> cases = {
      {"1\x1b[200~a\x1b\rb\x1b[201~2", {"1", paste("a\x1b\rb"), "2"}},
      {"\x1b[200~\x1b[A\x1bOP\x1b[20\x1b[201~", {paste("\x1b[A\x1bOP\x1b[20")}},
      {"\x1b[200~\xc3\xa9\xe4\xb8\xad\x1b[201~", {paste(std::string("\x82\0", 2))}},
      {"\x1b[200~1,2\x1b[0n,3\x1b[201~", {paste("1,2,3")}},
      {"\x1b\x1b[200~5\x1b[201~", {esc, paste("5")}},
      {"\x1b[200~6\x1b[2", {"unended:6\x1b[2"}},  // its end was lost: settling ends it
  };
  for (const auto& [bytes, keys] : cases) {
    KeyDecoder decoder(with_common(xterm_entry()), true);
    EXPECT_EQ(decode(decoder, bytes), keys) << bytes;
  }
  KeyDecoder decoder(common_key_sequences(), true);
  // Made a std::string because looping over the literal itself would also feed its closing zero
  // byte.
  for (const char byte : std::string("\x1b[200~12\x1b[0n")) {
    decoder.feed(static_cast<unsigned char>(byte));
  }
  EXPECT_TRUE(decoder.in_paste());
  EXPECT_FALSE(decoder.holds_partial());  // nothing to ask the terminal about
  // The answer is counted although the paste is still open, so a caller waiting for it is not left
  // waiting by a paste in progress.
  EXPECT_EQ(decoder.take_status_answers(), 1);
}

/// A paste through the decoder, with the control bytes of a terminal whose
/// interrupt, quit and suspend are ^C, ^\ and ^Z.
struct PasteCase {
  const char* name;
  std::string bytes;
  Keys keys;
  // Control keys expected apart from the keys, in order; empty where the case has none.
  std::vector<ControlKey> controls{};
  /// The locales it holds in: both, or only the one named.
  std::optional<bool> utf8{};
};

TEST(KeyDecodingTest, APasteIsEndedOnlyByItsSevenBitEndAndHoldsEveryOtherByteAsText) {
  const std::string utf8_csi = "\xc2\x9b";
  const std::string raw_csi = "\x9b";
  // Inside a paste the 8-bit forms are text, and they appear in the result in their 7-bit
  // spelling. So 0x9B with 201~ does not end the paste but adds Esc [201~ to its text, and the
  // carriage return after it is still text. Control bytes work the same way: within the paste they
  // are characters, outside it they are control keys and leave a half-read key or character
  // intact, so Esc O, ^C, P gives both the interrupt and F1.
  const std::vector<PasteCase> cases = {
      {"RawCsiEndIsText",
       "\x1b[200~1" + raw_csi + "201~\r5\x1b[201~2",
       {paste("1\x1b[201~\r5"), "2"},
       {},
       false},
      {"Utf8CsiEndIsText",
       "\x1b[200~1" + utf8_csi + "201~\r5\x1b[201~2",
       {paste("1\x1b[201~\r5"), "2"},
       {},
       true},
      {"EightBitEndAndEscInsideQuitNothing",
       "\x1b[200~" + utf8_csi + "201~\x1b\x1b[201~",
       {paste("\x1b[201~\x1b")},
       {},
       true},
      {"OtherIntroducersAreTextInTheirSevenBitForm",
       "\x1b[200~\xc2\x8fP\xc2\x9d"
       "0\xc2\x9c\x1b[201~",
       {paste("\x1bOP\x1b]0\x1b\\")},
       {},
       true},
      {"RawIntroducersAreText",
       "\x1b[200~\x8fP\x90q\x9c\x1b[201~",
       {paste("\x1bOP\x1bPq\x1b\\")},
       {},
       false},
      {"ControlsInsideAreText",
       "\x1b[200~1\x03"
       "2\x1c"
       "3\x1a"
       "4\x1b[201~",
       {paste("1\x03"
              "2\x1c"
              "3\x1a"
              "4")}},
      {"ControlsOutsideAreControlKeys",
       "1\x03"
       "2\x1c\x1a",
       {"1", "2"},
       {ControlKey::interrupt, ControlKey::quit, ControlKey::suspend}},
      {"AControlInsideASplitKeyLeavesTheKeyWhole", "\x1bO\x03P", {f1()}, {ControlKey::interrupt}},
      {"AControlInsideAUtf8CharacterLeavesItWhole",
       "\xc3\x1a\xa9",
       {"\x82"},
       {ControlKey::suspend},
       true},
      {"AControlRightAfterThePasteIsAControlKey",
       "\x1b[200~7\x1b[201~\x03",
       {paste("7")},
       {ControlKey::interrupt}},
      {"UnterminatedIsUnended", "\x1b[200~12", {"unended:12"}},
      {"UnterminatedAfterAnEightBitEnd",
       "\x1b[200~7" + utf8_csi + "201~",
       {"unended:7\x1b[201~"},
       {},
       true},
      {"Utf8AtAPromptIsTheCodePageText",
       "\x1b[200~3\xc3\xa9,4\x1b[201~",
       {paste("3\x82,4")},
       {},
       true},
      {"Utf8AfterAnEscInsideIsText",
       "\x1b[200~\x1b\xc3\xa9\x1b[201~",
       {paste("\x1b\x82")},
       {},
       true},
      {"OutsideUtf8EachByteIsText",
       "\x1b[200~3\xc3\xa9,4\x1b[201~",
       {paste("3\xc3\xa9,4")},
       {},
       false},
  };
  const std::vector<ControlByte> controls = {
      {0x03, ControlKey::interrupt}, {0x1c, ControlKey::quit}, {0x1a, ControlKey::suspend}};
  for (const PasteCase& the_case : cases) {
    for (const bool utf8 : {false, true}) {
      // With no locale named, value_or gives back the current one and the case runs in both.
      // Otherwise the locale that does not match is skipped.
      if (the_case.utf8.value_or(utf8) != utf8) {
        continue;
      }
      KeyDecoder decoder(with_common(xterm_entry()), utf8);
      // Must come before the bytes are fed, since it tells the decoder which bytes are control
      // keys.
      decoder.set_control_bytes(controls);
      EXPECT_EQ(decode(decoder, the_case.bytes), the_case.keys)
          << the_case.name << " utf8 " << utf8;
      // Control keys are taken from a list of their own and do not appear among the keys, so both
      // have to be compared.
      EXPECT_EQ(decoder.take_control_keys(), the_case.controls) << the_case.name;
    }
  }
}

TEST(KeyDecodingTest, BytesHeldWhenAPasteBeginsComeOutAsKeysBeforeIt) {
  for (const auto& [bytes, keys] : held_and_typed()) {
    KeyDecoder decoder(with_common(xterm_entry()), true);
    Keys expected = keys;
    // The start of a paste, like a reply, shows that the held bytes were typed. They must come out
    // first, or typed text and pasted text would change places.
    expected.push_back(paste("1,2"));
    EXPECT_EQ(decode(decoder, bytes + "\x1b[200~1,2\x1b[201~"), expected) << bytes.substr(1);
  }
}

TEST(KeyDecodingTest, APasteLongerThanIsKeptArrivesCut) {
  KeyDecoder decoder(common_key_sequences(), true);
  // The end sequence must still be recognised after the text has passed the limit. No settling
  // follows, so a decoder that missed it would have no paste to give.
  for (const char byte : "\x1b[200~" + std::string(70000, '1') + "\x1b[201~") {
    decoder.feed(static_cast<unsigned char>(byte));
  }
  const std::optional<KeyboardInput> key = decoder.take_key();
  ASSERT_TRUE(key.has_value());
  // Gives null if a plain key came out instead; the assertion then stops the test before the
  // pointer is used.
  const Paste* pasted = std::get_if<Paste>(&*key);
  ASSERT_NE(pasted, nullptr);
  // The flag tells the receiver that text is missing from the paste.
  EXPECT_TRUE(pasted->cut);
  // Checks that something was cut without fixing the limit, which can change without touching the
  // test.
  EXPECT_LT(pasted->text.size(), 70000U);
}

}  // namespace
}  // namespace tarvesto
