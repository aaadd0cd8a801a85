// The clipboard string: base64 as RFC 4648 has it, and OSC 52 as the
// entries that have Ms spell it.
#include "terminfo/clipboard_sequence.h"

#include <gtest/gtest.h>

namespace tarvesto {
namespace {

TEST(ClipboardSequenceTest, Base64MatchesTheRfcVectors) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xff\xfe\x80", "//6A"}};
  for (const auto& [bytes, encoded] : vectors) {
    EXPECT_EQ(base64_encoded(bytes), encoded) << bytes;
  }
}

TEST(ClipboardSequenceTest, TheMsFormatGetsTheSelectionAndTheText) {
  EXPECT_EQ(clipboard_sequence("\x1b]52;%p1%s;%p2%s\a", "1,-2,0,3.5"),
            "\x1b]52;c;MSwtMiwwLDMuNQ==\a");
}

}  // namespace
}  // namespace tarvesto
