// Checks of the terminal's key decoding, driven by a script of bytes.
//
// The script says what the terminal sends, step by step; each step's first
// byte picks its kind and the bytes after it fill it in:
// - known: one sequence of the terminal's list, picked by two bytes: it
//   decodes to its key, whatever came before it;
// - foreign: a well-formed sequence that is no key (a control sequence with
//   up to 63 parameter bytes, SS3, a string of up to 1,020 bytes, or a
//   terminal's reply): it gives nothing, and no byte of it comes out as a
//   typed key;
// - printable: one character, that key at once;
// - raw: up to seven bytes of anything, for the steps after to cope with;
// - pause: the decoder settles, and holds nothing after;
// - escape_then_key: Esc and a character that begins no sequence, as a
//   terminal sends Alt with that key: nothing.
// A foreign sequence may come with its introducer in 8-bit form (raw, or as
// U+0080-U+009F in UTF-8), and still gives nothing.
// A step is checked against its own expectation only when the decoder held
// nothing before it; a known sequence is checked after any noise. Every key
// must be a key of the program, and the keys never outnumber the bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "input/key_decoding.h"
#include "input/key_input.h"
#include "input/key_sequences.h"

namespace tarvesto::fuzz {

/// The first byte of a step, modulo the number of kinds.
namespace decoding_step {
inline constexpr std::uint8_t known = 0;
inline constexpr std::uint8_t foreign = 1;
inline constexpr std::uint8_t printable = 2;
inline constexpr std::uint8_t raw = 3;
inline constexpr std::uint8_t pause = 4;
inline constexpr std::uint8_t escape_then_key = 5;
inline constexpr std::uint8_t kinds = 6;
}  // namespace decoding_step

/// The decoder as the checks drive it: the real one, or a broken one that
/// a test hands in to see the checks fail.
class DecoderUnderTest {
 public:
  DecoderUnderTest() = default;
  DecoderUnderTest(const DecoderUnderTest&) = delete;
  DecoderUnderTest& operator=(const DecoderUnderTest&) = delete;
  virtual ~DecoderUnderTest() = default;

  virtual void feed(unsigned char byte) = 0;
  virtual void settle() = 0;
  [[nodiscard]] virtual bool holds_partial() const = 0;
  virtual std::optional<std::string> take_key() = 0;
};

/// The program's own decoder.
class RealKeyDecoder final : public DecoderUnderTest {
 public:
  RealKeyDecoder(const std::vector<KeySequence>& sequences, bool utf8)
      : decoder_(sequences, utf8) {}

  void feed(unsigned char byte) override { decoder_.feed(byte); }
  void settle() override { decoder_.settle(); }
  /// A paste in progress holds every byte after it.
  [[nodiscard]] bool holds_partial() const override {
    return decoder_.holds_partial() || decoder_.in_paste();
  }
  /// Pastes are passed over: no step makes one on purpose.
  std::optional<std::string> take_key() override {
    while (std::optional<KeyboardInput> key = decoder_.take_key()) {
      if (const Key* pressed = std::get_if<Key>(&*key)) {
        return pressed->text();
      }
    }
    return std::nullopt;
  }

 private:
  KeyDecoder decoder_;
};

/// The sequences that a decoder built from the list knows, one per byte
/// string (a later one wins), in the order that a known step picks from.
std::vector<KeySequence> known_sequences(const std::vector<KeySequence>& list);

/// Runs the script through the decoder, which was built from the list.
/// One line for the first fault; empty when every check holds.
std::vector<std::string> find_decoding_faults(std::span<const std::uint8_t> script,
                                              const std::vector<KeySequence>& list,
                                              DecoderUnderTest& decoder);

/// The key input as the reply check drives it: the real one, or a broken
/// one that a test hands in to see the check fail.
class InputUnderTest {
 public:
  InputUnderTest() = default;
  InputUnderTest(const InputUnderTest&) = delete;
  InputUnderTest& operator=(const InputUnderTest&) = delete;
  virtual ~InputUnderTest() = default;

  /// One read's bytes.
  virtual void receive(std::string_view bytes) = 0;
  /// The wait for more bytes ran out.
  virtual void settle() = 0;
  virtual std::optional<std::string> take_key() = 0;
};

/// The program's own key input, on a terminal that has answered once and
/// whose interrupt, quit and suspend characters are ^C, ^\ and ^Z. A paste
/// is "paste:" and its text.
class RealKeyInput final : public InputUnderTest {
 public:
  RealKeyInput(const std::vector<KeySequence>& sequences, bool utf8)
      : input_(sequences, utf8, true) {
    input_.set_control_bytes(
        {{0x03, ControlKey::interrupt}, {0x1c, ControlKey::quit}, {0x1a, ControlKey::suspend}});
    input_.receive("\x1b[0n");
  }

  void receive(std::string_view bytes) override { input_.receive(bytes); }
  void settle() override { input_.wait_expired(); }
  std::optional<std::string> take_key() override {
    std::optional<KeyboardInput> key = input_.take_key();
    if (!key) {
      return std::nullopt;
    }
    if (const Key* pressed = std::get_if<Key>(&*key)) {
      return pressed->text();
    }
    const Paste& paste = std::get<Paste>(*key);
    return (paste.cut ? "cut paste:" : "paste:") + paste.text;
  }

 private:
  KeyInput input_;
};

/// The reply check: the script makes a stream of typed characters, keys of
/// the list, a terminal's replies (status, cursor position, device
/// attributes, mode reports, OSC and DCS strings), each reply with its
/// introducers in 7-bit form or in 8-bit form (raw, or U+0080-U+009F in
/// UTF-8), and bracketed pastes whose text holds 8-bit introducers (the
/// paste's end among them), Esc, the signal characters and status answers,
/// and cuts the stream into reads at any byte. Exactly the typed keys must
/// come out: a reply is never a key, and a paste is one unit with every
/// byte up to its 7-bit end as text. One line for the first fault; empty
/// when the check holds.
std::vector<std::string> find_reply_faults(std::span<const std::uint8_t> script,
                                           const std::vector<KeySequence>& list, bool utf8,
                                           InputUnderTest& input);

}  // namespace tarvesto::fuzz
