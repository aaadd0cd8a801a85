// The key vocabulary against the codes that a PC keyboard delivers: the one
// place where the numbers are written out.
#include "console/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarvesto {
namespace {

std::string code(int first, int second) {
  return {static_cast<char>(first), static_cast<char>(second)};
}

/// The text of one ordinary key.
std::string code(int only) { return std::string(1, static_cast<char>(only)); }

TEST(KeysTest, OrdinaryKeysAreTheirCharacterCodes) {
  EXPECT_EQ(keys::enter, 13);
  EXPECT_EQ(keys::escape, 27);
  EXPECT_EQ(keys::backspace, 8);
}

TEST(KeysTest, ExtendedKeysAreNulAndTheirScanCode) {
  EXPECT_EQ(std::string(keys::f1), code(0, 59));
  EXPECT_EQ(std::string(keys::left_arrow), code(0, 75));
  EXPECT_EQ(keys::extended(keys::scan::up), code(0, 72));
  EXPECT_EQ(keys::extended(keys::scan::right), code(0, 77));
  EXPECT_EQ(keys::extended(keys::scan::down), code(0, 80));
  EXPECT_EQ(keys::extended(keys::scan::home), code(0, 71));
  EXPECT_EQ(keys::extended(keys::scan::end), code(0, 79));
  EXPECT_EQ(keys::extended(keys::scan::del), code(0, 83));
}

TEST(KeysTest, FunctionKeysFollowF1AndElevenAndTwelveHaveTheirOwnCodes) {
  for (int number = 1; number <= 10; ++number) {
    EXPECT_EQ(keys::function_key(number), code(0, 58 + number)) << number;
  }
  EXPECT_EQ(keys::function_key(1), std::string(keys::f1));
  EXPECT_EQ(keys::function_key(11), code(0, 133));
  EXPECT_EQ(keys::function_key(12), code(0, 134));
}

TEST(KeysTest, AKeyIsAValueThatItsTextSpellsAndReadsBack) {
  const std::vector<std::pair<Key, std::string>> cases = {
      {keys::enter_key, code(13)},          {keys::escape_key, code(27)},
      {keys::backspace_key, code(8)},       {Key::of('='), "="},
      {keys::f1_key, code(0, 59)},          {keys::left_arrow_key, code(0, 75)},
      {Key::with_scan_code(0), code(0, 0)}, {Key::of('\0'), code(0)},
  };
  for (const auto& [key, text] : cases) {
    EXPECT_EQ(key.text(), text);
    EXPECT_EQ(Key::from_text(text), key);
  }
  // An extended key is never the ordinary key of its scan code, nor of NUL.
  EXPECT_NE(Key::with_scan_code('='), Key::of('='));
  EXPECT_NE(keys::f1_key, Key::of('\0'));
  EXPECT_EQ(keys::f1_key.character(), '\0');
  EXPECT_TRUE(keys::f1_key.is_extended());
  EXPECT_FALSE(keys::escape_key.is_extended());
}

}  // namespace
}  // namespace tarvesto
