/*
 * Checks how a ScriptedKeyboard splits a string into keys and pastes. The table reads through
 * read_key, which gives keys only and passes over pastes; the last test uses read_input, which
 * hands over both in script order. Either way, a script that has run out ends in InputClosed.
 */
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"

namespace tarvesto {
namespace {

struct ScriptCase {
  const char* name;
  std::string script;
  std::vector<std::string> keys;  ///< every key the script gives, in order

  friend void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }
};

class ScriptedKeyboardTest : public ::testing::TestWithParam<ScriptCase> {};

// After the last key the keyboard reports that no key will come again, and
// goes on reporting it.
TEST_P(ScriptedKeyboardTest, GivesEachKeyThenReportsTheEnd) {
  ScriptedKeyboard keyboard(GetParam().script);
  for (const std::string& key : GetParam().keys) {
    EXPECT_EQ(keyboard.read_key().text(), key);
  }
  EXPECT_THROW(keyboard.read_key(), InputClosed);
  EXPECT_THROW(keyboard.read_key(), InputClosed);
}

// NUL starts an extended key and takes the next character with it, even another NUL; with nothing
// after it, it gives no key. Scripts holding a bare NUL state their length so that it is not lost.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptedKeyboardTest,
    ::testing::Values(
        ScriptCase{"Empty", "", {}}, ScriptCase{"OrdinaryKeys", "a=\r", {"a", "=", "\r"}},
        ScriptCase{"ExtendedKey", std::string(keys::f1) + "x", {std::string(keys::f1), "x"}},
        ScriptCase{"NulThenNulIsOneKey", std::string("\0\0", 2), {std::string("\0\0", 2)}},
        ScriptCase{"LoneNulAtTheEndIsNoKey", std::string("a\0", 2), {"a"}},
        ScriptCase{"OnlyALoneNul", std::string("\0", 1), {}},
        ScriptCase{
            "APasteIsPassedOverByReadKey",
            "1" + std::string(script_paste_start) + "2\r" + std::string(script_paste_end) + "3",
            {"1", "3"}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The pasted NUL and ";" are the same two characters as F1, yet they stay plain text in the Paste,
// as does the "\r". The second paste has no end marker and takes the rest of the script.
TEST(ScriptedPasteTest, APasteComesWholeFromReadInputAndMayRunToTheEnd) {
  ScriptedKeyboard keyboard("1" + std::string(script_paste_start) + std::string("2\0;\r", 4) +
                            std::string(script_paste_end) + std::string(script_paste_start) + "45");
  EXPECT_EQ(keyboard.read_input(), KeyboardInput(Key::of('1')));
  EXPECT_EQ(keyboard.read_input(), KeyboardInput(Paste{std::string("2\0;\r", 4)}));
  EXPECT_EQ(keyboard.read_input(), KeyboardInput(Paste{"45"}));
  EXPECT_THROW(keyboard.read_input(), InputClosed);
}

}  // namespace
}  // namespace tarvesto
