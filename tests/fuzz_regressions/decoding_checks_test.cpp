// The key decoding fuzzer's checks must fail on the faults they stand for:
// a decoder that lets the tail of a long sequence out as typed keys, one
// that lacks a terminal's own sequence, one that never lets go of a piece
// of a sequence, and inputs that end a paste early or lose its controls.
#include "decoding_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "terminal_key_lists.h"

namespace tarvesto::fuzz {
namespace {

using Script = std::vector<std::uint8_t>;

const std::vector<KeySequence>& xterm_list() {
  const auto& lists = terminal_key_lists();
  return std::find_if(lists.begin(), lists.end(),
                      [](const TerminalKeyList& list) { return list.term == "xterm"; })
      ->sequences;
}

/// A known step that picks the sequence with these bytes.
Script known_step(const std::vector<KeySequence>& known, const std::string& bytes) {
  const auto found = std::find_if(known.begin(), known.end(), [&](const KeySequence& sequence) {
    return sequence.bytes == bytes;
  });
  const auto index = static_cast<std::size_t>(found - known.begin());
  return {decoding_step::known, static_cast<std::uint8_t>(index / 256),
          static_cast<std::uint8_t>(index % 256)};
}

/// A control sequence that is no key: Esc "[", "1;" repeated, then "A".
Script long_sequence_step(int parameter_bytes) {
  Script step = {decoding_step::foreign, 0, 0, static_cast<std::uint8_t>(parameter_bytes)};
  for (int i = 0; i < parameter_bytes; ++i) {
    step.push_back(i % 2 == 0 ? 1 : 10);  // "1" and ";" of "0123456789;:"
  }
  step.push_back(0);           // no intermediate bytes
  step.push_back('A' - 0x40);  // the final byte
  return step;
}

Script raw_step(const std::string& bytes) {
  Script step = {decoding_step::raw, static_cast<std::uint8_t>(bytes.size())};
  step.insert(step.end(), bytes.begin(), bytes.end());
  return step;
}

Script joined(const std::vector<Script>& steps) {
  Script script;
  for (const Script& step : steps) {
    script.insert(script.end(), step.begin(), step.end());
  }
  return script;
}

/// The fault of a decoder that cut a sequence off after 32 bytes and read
/// the rest afresh.
class CutAfter32Bytes final : public DecoderUnderTest {
 public:
  explicit CutAfter32Bytes(const std::vector<KeySequence>& list) : decoder_(list, true) {}

  void feed(unsigned char byte) override {
    decoder_.feed(byte);
    held_ = decoder_.holds_partial() ? held_ + 1 : 0;
    if (held_ == 32) {
      decoder_.settle();
      held_ = 0;
    }
  }
  void settle() override { decoder_.settle(); }
  [[nodiscard]] bool holds_partial() const override { return decoder_.holds_partial(); }
  std::optional<std::string> take_key() override { return decoder_.take_key(); }

 private:
  RealKeyDecoder decoder_;
  int held_ = 0;
};

/// The fault of a decoder whose settle forgets what is held.
class NeverSettles final : public DecoderUnderTest {
 public:
  explicit NeverSettles(const std::vector<KeySequence>& list) : decoder_(list, true) {}

  void feed(unsigned char byte) override { decoder_.feed(byte); }
  void settle() override {}
  [[nodiscard]] bool holds_partial() const override { return decoder_.holds_partial(); }
  std::optional<std::string> take_key() override { return decoder_.take_key(); }

 private:
  RealKeyDecoder decoder_;
};

TEST(DecodingChecksTest, EveryTerminalsSequencesPassAfterEachKindOfNoise) {
  const std::vector<Script> noises = {raw_step("\x1b"),       raw_step("\x1b[1;"),
                                      raw_step("\xc3"),       raw_step("\x1b]0;ti"),
                                      raw_step("\x1b]0\x1b"), raw_step("\x1b[[")};
  for (const TerminalKeyList& list : terminal_key_lists()) {
    for (const bool utf8 : {true, false}) {
      std::vector<Script> steps;
      const std::vector<KeySequence> known = known_sequences(list.sequences);
      for (const KeySequence& sequence : known) {
        for (const Script& noise : noises) {
          steps.push_back(noise);
          steps.push_back(known_step(known, sequence.bytes));
          steps.push_back(known_step(known, sequence.bytes));
          steps.push_back(long_sequence_step(63));
          steps.push_back({decoding_step::escape_then_key, 'x' - 0x20});
        }
      }
      RealKeyDecoder decoder(list.sequences, utf8);
      EXPECT_EQ(find_decoding_faults(joined(steps), list.sequences, decoder),
                std::vector<std::string>{})
          << list.term;
    }
  }
}

TEST(DecodingChecksTest, AFortyThreeByteSequenceWhoseTailLeaksIsReported) {
  const Script script = joined({{decoding_step::printable, '1' - 0x20}, long_sequence_step(40)});
  RealKeyDecoder decoder(xterm_list(), true);
  EXPECT_TRUE(find_decoding_faults(script, xterm_list(), decoder).empty());

  CutAfter32Bytes leaky(xterm_list());
  const std::vector<std::string> faults = find_decoding_faults(script, xterm_list(), leaky);
  ASSERT_EQ(faults.size(), 1U);
  EXPECT_NE(faults[0].find("came out as typed keys"), std::string::npos) << faults[0];
  EXPECT_NE(faults[0].find("1;1;1;"), std::string::npos) << faults[0];
}

TEST(DecodingChecksTest, ATerminalsOwnSequenceThatTheDecoderLacksIsReported) {
  const Script script =
      joined({raw_step("\x1b[1"), known_step(known_sequences(xterm_list()), "\x1bOP")});
  RealKeyDecoder without_lists({}, true);
  const std::vector<std::string> faults = find_decoding_faults(script, xterm_list(), without_lists);
  ASSERT_EQ(faults.size(), 1U);
  EXPECT_NE(faults[0].find("ESC OP after noise"), std::string::npos) << faults[0];
}

TEST(DecodingChecksTest, BytesHeldAfterAPauseAreReported) {
  const Script script = joined({raw_step("\x1b[2"), {decoding_step::pause}});
  RealKeyDecoder decoder(xterm_list(), true);
  EXPECT_TRUE(find_decoding_faults(script, xterm_list(), decoder).empty());
  NeverSettles stuck(xterm_list());
  const std::vector<std::string> faults = find_decoding_faults(script, xterm_list(), stuck);
  ASSERT_EQ(faults.size(), 1U);
  EXPECT_NE(faults[0].find("still held"), std::string::npos) << faults[0];
}

/// The fault of an input that does not know the 8-bit CSI: it reads U+009B
/// (or the raw byte) as a character of its own.
class NoEightBitCsi final : public InputUnderTest {
 public:
  NoEightBitCsi(const std::vector<KeySequence>& list, bool utf8)
      : input_(list, utf8), utf8_(utf8) {}

  void receive(std::string_view bytes) override {
    std::string changed(bytes);
    for (char& byte : changed) {
      const bool csi = byte == '\x9b' && (!utf8_ || last_ == '\xc2');
      last_ = byte;
      if (csi) {
        byte = '\xa2';
      }
    }
    input_.receive(changed);
  }
  void settle() override { input_.settle(); }
  std::optional<std::string> take_key() override { return input_.take_key(); }

 private:
  RealKeyInput input_;
  bool utf8_;
  char last_ = 0;
};

TEST(ReplyChecksTest, RandomStreamsCutIntoRandomReadsNeverTypeAReply) {
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const TerminalKeyList& list : terminal_key_lists()) {
    for (const bool utf8 : {true, false}) {
      for (int round = 0; round < 40; ++round) {
        Script script(96);
        std::generate(script.begin(), script.end(),
                      [&] { return static_cast<std::uint8_t>(byte(random)); });
        RealKeyInput input(list.sequences, utf8);
        ASSERT_EQ(find_reply_faults(script, list.sequences, utf8, input),
                  std::vector<std::string>{})
            << list.term << " utf8 " << utf8;
      }
    }
  }
}

TEST(ReplyChecksTest, AnEightBitStatusAnswerTypedAsKeysIsReported) {
  // A typed "1"; a reply (the third kind) in 8-bit form, the status answer
  // "0n"; a typed "2".
  const Script script = {0, '1' - 0x20, 8 + 3, 0, 0, 0, 1, 0, '2' - 0x20};
  for (const bool utf8 : {true, false}) {
    RealKeyInput input(xterm_list(), utf8);
    EXPECT_EQ(find_reply_faults(script, xterm_list(), utf8, input), std::vector<std::string>{});
    NoEightBitCsi broken(xterm_list(), utf8);
    const std::vector<std::string> faults = find_reply_faults(script, xterm_list(), utf8, broken);
    ASSERT_EQ(faults.size(), 1U) << utf8;
    EXPECT_NE(faults[0].find("instead of [1, 2]"), std::string::npos) << faults[0];
  }
}

/// An input that reads the bytes the way the program once did, given the
/// whole stream at the end: every 8-bit CSI as Esc "[" (so its form of a
/// paste's end ends the paste), or with the signal characters taken out by
/// the terminal before the program could read them.
class OnceReadInput final : public InputUnderTest {
 public:
  enum class Fault { eight_bit_end_ends_paste, signals_taken_out };

  OnceReadInput(const std::vector<KeySequence>& list, bool utf8, Fault fault)
      : input_(list, utf8), utf8_(utf8), fault_(fault) {}

  void receive(std::string_view bytes) override { stream_ += bytes; }
  void settle() override {
    std::string changed;
    for (std::size_t at = 0; at < stream_.size(); ++at) {
      const char byte = stream_[at];
      if (fault_ == Fault::signals_taken_out) {
        if (byte != '\x03' && byte != '\x1c' && byte != '\x1a') {
          changed += byte;
        }
      } else if (utf8_ && stream_.compare(at, 2, "\xc2\x9b") == 0) {
        changed += "\x1b[";
        ++at;
      } else {
        changed += !utf8_ && byte == '\x9b' ? std::string("\x1b[") : std::string(1, byte);
      }
    }
    input_.receive(changed);
    input_.settle();
  }
  std::optional<std::string> take_key() override { return input_.take_key(); }

 private:
  RealKeyInput input_;
  bool utf8_;
  Fault fault_;
  std::string stream_;
};

TEST(ReplyChecksTest, APasteEndedByItsEightBitFormOrRobbedOfItsControlsIsReported) {
  // A paste (kind 48) of two pieces: the 8-bit form of the paste's end
  // (piece 4) and ^C (piece 1, the first control); then a typed "1".
  const Script script = {48, 2, 4, 1, 0, 0, '1' - 0x20};
  for (const bool utf8 : {true, false}) {
    RealKeyInput input(xterm_list(), utf8);
    EXPECT_EQ(find_reply_faults(script, xterm_list(), utf8, input), std::vector<std::string>{});
    for (const auto fault : {OnceReadInput::Fault::eight_bit_end_ends_paste,
                             OnceReadInput::Fault::signals_taken_out}) {
      OnceReadInput broken(xterm_list(), utf8, fault);
      const std::vector<std::string> faults = find_reply_faults(script, xterm_list(), utf8, broken);
      ASSERT_EQ(faults.size(), 1U) << utf8;
      EXPECT_NE(faults[0].find("instead of [paste:ESC [201~\\x03, 1]"), std::string::npos)
          << faults[0];
    }
  }
}

}  // namespace
}  // namespace tarvesto::fuzz
