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
    EXPECT_EQ(keyboard.read_key(), key);
  }
  EXPECT_THROW(keyboard.read_key(), InputClosed);
  EXPECT_THROW(keyboard.read_key(), InputClosed);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptedKeyboardTest,
    ::testing::Values(
        ScriptCase{"Empty", "", {}}, ScriptCase{"OrdinaryKeys", "a=\r", {"a", "=", "\r"}},
        ScriptCase{"ExtendedKey", std::string(keys::f1) + "x", {std::string(keys::f1), "x"}},
        ScriptCase{"NulThenNulIsOneKey", std::string("\0\0", 2), {std::string("\0\0", 2)}},
        ScriptCase{"LoneNulAtTheEndIsNoKey", std::string("a\0", 2), {"a"}},
        ScriptCase{"OnlyALoneNul", std::string("\0", 1), {}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace tarvesto
