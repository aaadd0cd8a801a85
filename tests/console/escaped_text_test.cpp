/*
 * Checks that escape_control_characters writes control characters and malformed UTF-8 as visible
 * escapes and leaves other text readable. A table fixes the exact output for chosen texts. A sweep
 * over byte pairs then checks two general properties: the output holds no control character, and
 * read_back, a small decoder kept here, recovers the original bytes from it.
 */
#include "console/escaped_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarvesto {
namespace {

struct EscapeCase {
  const char* name;
  std::string text;
  std::string shown;
};

void PrintTo(const EscapeCase& the_case, std::ostream* out) { *out << the_case.name; }

class EscapeControlCharactersTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeControlCharactersTest, ShowsTheTextWithItsControlCharactersWrittenOut) {
  EXPECT_EQ(escape_control_characters(GetParam().text), GetParam().shown);
}

// Texts with a NUL give their length, as a plain literal would end there. "\x9b" and "2J" are
// separate literals because "2" is a hex digit and would join the escape. A sequence that is not
// valid UTF-8 is escaped byte by byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeControlCharactersTest,
    ::testing::Values(
        EscapeCase{"PlainTextAsItIs", "xterm-256color", "xterm-256color"},
        EscapeCase{"EmptyText", "", ""},
        EscapeCase{"ScreenClearAndWindowTitle", "\x1b[2J\x1b]0;pwned\a", "\\e[2J\\e]0;pwned\\x07"},
        EscapeCase{"EveryOtherC0ControlInHex", std::string("\0\x01\t\n\r\x1f", 6),
                   "\\x00\\x01\\x09\\x0a\\x0d\\x1f"},
        EscapeCase{"DeleteInHex", "a\x7f", "a\\x7f"},
        EscapeCase{"BackslashDoubled", "a\\eb", "a\\\\eb"},
        EscapeCase{"WellFormedUtf8AsItIs", "f\xc3\xbcr \xe2\x94\x80 \xf0\x9f\x98\x80",
                   "f\xc3\xbcr \xe2\x94\x80 \xf0\x9f\x98\x80"},
        EscapeCase{"C1ControlsInUtf8ByteByByte",
                   "\xc2\x9b"
                   "2J\xc2\x80",
                   "\\xc2\\x9b2J\\xc2\\x80"},
        EscapeCase{"LoneC1ByteInHex",
                   "\x9b"
                   "2J",
                   "\\x9b2J"},
        EscapeCase{"TruncatedUtf8InHex", "\xe2\x94", "\\xe2\\x94"},
        EscapeCase{"OverlongUtf8InHex", "\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf"},
        EscapeCase{"SurrogateInHex", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        EscapeCase{"PastTheLastCharacterInHex", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        EscapeCase{"Utf8CutByAControl", "\xe2\x1b[m", "\\xe2\\e[m"}),
    [](const ::testing::TestParamInfo<EscapeCase>& test_case) {
      return std::string(test_case.param.name);
    });

/// Reads an escaped text back: the escapes are unambiguous.
std::string read_back(const std::string& shown) {
  std::string text;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != '\\') {
      text += shown[i];
    } else if (shown[++i] == 'e') {
      text += '\x1b';
    } else if (shown[i] == '\\') {
      text += '\\';
    } else {
      text += static_cast<char>(std::stoi(shown.substr(i + 1, 2), nullptr, 16));
      // For "\x07" i stands on the "x"; adding 2 puts it on the "7", and the loop moves on from
      // there.
      i += 2;
    }
  }
  return text;
}

TEST(EscapeControlCharactersTest, EveryByteIsShownWithoutAControlAndReadsBack) {
  for (int first = 0; first < 256; ++first) {
    // An escape, a letter, two continuation bytes that form C1 controls after 0xc2, and two that
    // form printable or spacing characters there.
    for (const int second : {0x1b, 0x41, 0x80, 0x9b, 0xa0, 0xbf}) {
      const std::string text = {static_cast<char>(first), static_cast<char>(second)};
      const std::string shown = escape_control_characters(text);
      EXPECT_EQ(read_back(shown), text) << first << " " << second;
      for (std::size_t i = 0; i < shown.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for controls below
        // 0x20.
        const auto byte = static_cast<unsigned char>(shown[i]);
        EXPECT_FALSE(byte < 0x20 || byte == 0x7f) << first << " " << second;
        // C1 controls are 0xc2 followed by 0x80 to 0x9f in UTF-8. Checking the length first keeps
        // a final 0xc2 from being paired with the string's terminator.
        const bool c1_in_utf8 = byte == 0xc2 && i + 1 < shown.size() &&
                                static_cast<unsigned char>(shown[i + 1]) <= 0x9f;
        EXPECT_FALSE(c1_in_utf8) << first << " " << second;
      }
    }
  }
}

}  // namespace
}  // namespace tarvesto
