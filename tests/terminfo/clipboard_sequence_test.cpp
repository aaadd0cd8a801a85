// The clipboard string: base64 as RFC 4648 has it, and OSC 52 as the
// entries that have Ms spell it.
#include "terminfo/clipboard_sequence.h"

#include <gtest/gtest.h>

// Last: it defines macros named after capabilities (lines, columns, ...).
#include <term.h>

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

/// Loads the named entry for the test and puts back the one before after.
class LoadedEntry {
 public:
  explicit LoadedEntry(const char* name) : previous_(cur_term) {
    int error = 0;
    loaded_ = setupterm(name, -1, &error) == 0;
  }
  LoadedEntry(const LoadedEntry&) = delete;
  LoadedEntry& operator=(const LoadedEntry&) = delete;
  ~LoadedEntry() {
    TERMINAL* const ours = set_curterm(previous_);
    if (ours != previous_) {
      del_curterm(ours);
    }
  }
  [[nodiscard]] bool loaded() const { return loaded_; }

 private:
  TERMINAL* previous_;
  bool loaded_ = false;
};

TEST(ClipboardSequenceTest, MsDecidesAndKittyTakesItWithoutMs) {
  {
    const LoadedEntry xterm("xterm-256color");
    ASSERT_TRUE(xterm.loaded());
    EXPECT_EQ(clipboard_format("xterm-256color"), "\x1b]52;%p1%s;%p2%s\a");
  }
  // An entry without Ms, as kitty's own lacks it: the type decides.
  const LoadedEntry vt220("vt220");
  ASSERT_TRUE(vt220.loaded());
  EXPECT_EQ(clipboard_format("vt220"), "");
  EXPECT_EQ(clipboard_format("screen"), "");
  EXPECT_EQ(clipboard_format("xterm-kitty"), "\x1b]52;%p1%s;%p2%s\a");
  EXPECT_EQ(clipboard_format("xterm-kitty-direct"), "\x1b]52;%p1%s;%p2%s\a");
  EXPECT_EQ(clipboard_format("xterm-kittyish"), "");
}

}  // namespace
}  // namespace tarvesto
