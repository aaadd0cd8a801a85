#include "entry/entry_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarvesto {
namespace {

constexpr std::size_t roomy = 1000;

/// Feeds each character of keys as one key press.
EntryLine type(std::string_view keys, std::size_t capacity = roomy) {
  EntryLine entry(capacity);
  for (const char key : keys) {
    entry.apply_key(key);
  }
  return entry;
}

struct KeyCase {
  const char* name;
  std::string keys;  // "\b" is Backspace
  const char* line;
  const char* field;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyRulesTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyRulesTest, LeavesLineAndCurrentField) {
  const EntryLine entry = type(GetParam().keys);
  EXPECT_EQ(entry.text(), GetParam().line);
  EXPECT_EQ(entry.field(), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(TypedKeys, KeyRulesTest,
                         ::testing::Values(KeyCase{"FullList", "1,-2,,3.50", "1,-2,0,3.50", "3.50"},
                                           KeyCase{"PointFirst", ".5", "0.5", "0.5"},
                                           KeyCase{"MinusPoint", "-.5", "-.5", "-.5"},
                                           KeyCase{"LeadingZeros", "007", "7", "7"},
                                           KeyCase{"SecondPoint", "1.2.3", "1.23", "1.23"},
                                           KeyCase{"ClosedWithZeros", "2.500,", "2.5,", ""}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Typing, KeyRulesTest,
    ::testing::Values(KeyCase{"MinusOnlyFirst", "1-2-", "12", "12"},
                      KeyCase{"SecondMinus", "--5", "-5", "-5"},
                      KeyCase{"ZerosAfterMinusNotSpecial", "-05", "-05", "-05"},
                      KeyCase{"ZeroAfterDigit", "100", "100", "100"},
                      KeyCase{"ZeroAfterPoint", "0.00", "0.00", "0.00"},
                      KeyCase{"DigitReplacesZeroOnlyInItsField", "1,05", "1,5", "5"},
                      KeyCase{"PointInEachField", "1.5,.2", "1.5,0.2", "0.2"},
                      KeyCase{"OtherKeysIgnored",
                              std::string("1 a\0+x\r\x1b"
                                          "2",
                                          9),
                              "12", "12"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

INSTANTIATE_TEST_SUITE_P(
    ClosingFields, KeyRulesTest,
    ::testing::Values(
        KeyCase{"CommaFirst", ",", "0,", ""}, KeyCase{"EmptyFieldBetween", "1,,", "1,0,", ""},
        KeyCase{"TrailingPoint", "3.,", "3,", ""}, KeyCase{"MinusPoint", "-.,", "-,", ""},
        KeyCase{"LoneMinusStaysAsTyped", "-,", "-,", ""},
        KeyCase{"OneZeroAfterPoint", "4.0,", "4,", ""},
        KeyCase{"ZerosAfterPoint", "4.000,", "4,", ""},
        KeyCase{"ZeroBeforePointStays", "10.0,", "10,", ""},
        KeyCase{"ZeroPointZero", "0.0,", "0,", ""},
        KeyCase{"InnerZerosStay", "1.050,", "1.05,", ""},
        KeyCase{"NoPointNoCleanUp", "100,", "100,", ""},
        KeyCase{"LastFieldKeptAsTyped", "2.50", "2.50", "2.50"},
        KeyCase{"LongestList", "1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6,7,8,9", "9"},
        KeyCase{"NinthCommaRefused", "1,2,3,4,5,6,7,8,9,0", "1,2,3,4,5,6,7,8,90", "90"},
        KeyCase{"NinthEmptyCommaRefused", ",,,,,,,,,", "0,0,0,0,0,0,0,0,", ""}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

INSTANTIATE_TEST_SUITE_P(Backspace, KeyRulesTest,
                         ::testing::Values(KeyCase{"OnEmptyLine", "\b\b", "", ""},
                                           KeyCase{"WithinField", "12\b", "1", "1"},
                                           KeyCase{"WholeLine", "1,2\b\b\b", "", ""},
                                           KeyCase{"ReopensPreviousField", "1,-2,\b", "1,-2", "-2"},
                                           KeyCase{"ReopensCleanedField", "2.500,\b", "2.5", "2.5"},
                                           KeyCase{"ReopensFirstField", "7,\b", "7", "7"},
                                           KeyCase{"FilledZeroIsReplacedByDigit", ",\b5", "5", "5"},
                                           KeyCase{"ReopenedFieldKeepsItsPoint", "1.5,\b.", "1.5",
                                                   "1.5"},
                                           KeyCase{"ReopenedFieldTakesNoMinus", "3,\b-", "3", "3"},
                                           KeyCase{"FreesAPlaceForAComma", "1,2,3,4,5,6,7,8,9\b\b,",
                                                   "1,2,3,4,5,6,7,8,", ""},
                                           KeyCase{"MinusCanBeRetyped", "-\b-", "-", "-"}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

struct BlankingCase {
  const char* name;
  std::string before;
  char key;
  std::size_t first;
  std::size_t count;
};

void PrintTo(const BlankingCase& c, std::ostream* os) { *os << c.name; }

class BlankingTest : public ::testing::TestWithParam<BlankingCase> {};

TEST_P(BlankingTest, NamesTheCellsLeftBehind) {
  EntryLine entry = type(GetParam().before);
  const Blanking blanking = entry.apply_key(GetParam().key);
  EXPECT_EQ(blanking.first, GetParam().first);
  EXPECT_EQ(blanking.count, GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BlankingTest,
    ::testing::Values(BlankingCase{"BackspaceLastCharacter", "1,23", '\b', 3, 1},
                      BlankingCase{"BackspaceComma", "1,", '\b', 1, 1},
                      // The two removed cells and the cell after the line.
                      BlankingCase{"CleanUpOfZeros", "1,2.500", ',', 5, 3},
                      BlankingCase{"CleanUpOfPoint", "4.0", ',', 1, 3},
                      BlankingCase{"ReplacedPointKeepsLength", "3.", ',', 0, 0},
                      BlankingCase{"PlainComma", "12", ',', 0, 0},
                      BlankingCase{"Digit", "12", '3', 0, 0},
                      BlankingCase{"BackspaceOnEmptyLine", "", '\b', 0, 0},
                      BlankingCase{"RefusedComma", "1,2,3,4,5,6,7,8,9", ',', 0, 0}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(CapacityTest, KeysThatWouldOverflowAreRefused) {
  EXPECT_EQ(type("12345", 3).text(), "123");
  // A comma needs one cell, a filled-in zero two, a point typed first two.
  EXPECT_EQ(type("12,", 2).text(), "12");
  EXPECT_EQ(type("1,,", 3).text(), "1,");
  EXPECT_EQ(type("1,.", 3).text(), "1,");
  EXPECT_EQ(type("1,-", 3).text(), "1,-");
}

TEST(CapacityTest, KeysThatKeepOrShortenTheLineStillWorkWhenFull) {
  // Replacing a lone zero or a final point keeps the length.
  EXPECT_EQ(type("1,07", 3).text(), "1,7");
  EXPECT_EQ(type("12.,", 3).text(), "12,");
  // The clean-up shortens the field before the comma is added.
  const EntryLine cleaned = type("4.00,5", 4);
  EXPECT_EQ(cleaned.text(), "4,5");
  EXPECT_EQ(cleaned.field(), "5");
  EXPECT_EQ(type("123\b4", 3).text(), "124");
}

TEST(CapacityTest, RefusedKeyLeavesTheFieldAsItWas) {
  const EntryLine entry = type("9,", 2);
  EXPECT_EQ(entry.text(), "9,");
  EXPECT_EQ(entry.field(), "");
  EXPECT_EQ(type("9,,\b5", 2).text(), "95");
}

/// A line with some keys typed, a paste, and what the line then holds.
struct PasteCase {
  const char* keys;
  std::string paste;
  std::size_t capacity;
  const char* line;
};

TEST(PasteTest, IsTypedWholeOrNotAtAll) {
  const std::vector<PasteCase> cases = {
      {"", "1, -2, 0, 3.5", 80, "1,-2,0,3.5"},
      {"", " 1,\t2\r\n,3\n", 80, "1,2,3"},
      // A paste never joins two numbers: one right after a number is a new
      // field.
      {"7", "5", 80, "7,5"},
      {"7", " 5", 80, "7,5"},
      {"7,", "5", 80, "7,5"},
      {"-", "5", 80, "-5"},
      {"1.", "5", 80, "1,5"},
      {"", "1,2,3,4,5,6,7,8,9,10,11,12", 80, ""},
      {"1,", "2,3,4,5,6,7,8,9", 80, "1,2,3,4,5,6,7,8,9"},
      {"1,", "2,3,4,5,6,7,8,9,1", 80, "1,"},
      {"", "1" + std::string(2600, '0'), 1920, ""},
      {"", "1" + std::string(79, '0'), 80,
       "1"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000"},
      {"", "1" + std::string(80, '0'), 80, ""},
      {"", "1,,2", 80, "1,0,2"},
      {"", "2.500,1", 80, "2.5,1"},
      {"", "1x", 80, ""},
      {"", "1\b", 80, ""},
      // Separators between two numbers type a comma, anywhere else nothing.
      {"", "1\r2", 80, "1,2"},
      {"", "1 2 3", 80, "1,2,3"},
      {"", "1\t2\t3", 80, "1,2,3"},
      {"", "1\r\n-2\r\n.5\r\n", 80, "1,-2,0.5"},
      {"", "  1 ,  2\t, 3  ", 80, "1,2,3"},
      {"", "1 - 2", 80, "1,-2"},
      {"", "1.  2", 80, "1,2"},
      {"", "2.500 1", 80, "2.5,1"},
      {"", "1 2 3 4 5 6 7 8 9", 80, "1,2,3,4,5,6,7,8,9"},
      {"", "1 2 3 4 5 6 7 8 9 1", 80, ""},
      {"", "1 2", 3, "1,2"},
      {"", "1 2", 2, ""},
      {"3", "", 80, "3"},
  };
  for (const PasteCase& the_case : cases) {
    EntryLine entry(the_case.capacity);
    for (const char* key = the_case.keys; *key != '\0'; ++key) {
      entry.apply_key(*key);
    }
    entry.apply_paste(Paste{the_case.paste});
    EXPECT_EQ(entry.text(), the_case.line) << the_case.paste.substr(0, 40);
  }
}

TEST(PasteTest, ACutPasteIsRefusedAndTheBlankingCoversWhatTheCleanUpRemoved) {
  EntryLine entry(80);
  const PasteOutcome cut = entry.apply_paste(Paste{"5", true});
  EXPECT_EQ(cut.blanking.count, 0U);
  EXPECT_EQ(cut.refusal, "Paste not typed: it is too long");
  EXPECT_EQ(entry.apply_paste(Paste{"5", true, true}).refusal,
            "Paste not typed: its end never came");
  EXPECT_EQ(entry.text(), "");
  const PasteOutcome typed = entry.apply_paste(Paste{"4.000,"});
  EXPECT_EQ(typed.blanking.first, 1U);  // ".000" and the cell after it
  EXPECT_EQ(typed.blanking.count, 5U);
  EXPECT_EQ(typed.refusal, "");
  EXPECT_EQ(entry.text(), "4,");
}

/// Why a paste is refused, by the rule that refuses it.
TEST(PasteTest, ARefusalSaysWhichRuleRefusedIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1, \xE2\x88\x92"
       "2",
       "'\xE2' is not part of a number"},
      {std::string("1,\0"
                   "2",
                   4),
       "a character the screen cannot show is not part of a number"},
      {"4\b", "Ctrl-H is not part of a number"},
      {"4\x7F", "Ctrl-? is not part of a number"},
      {"4\x1b", "Esc is not part of a number"},
      {"1x", "'x' is not part of a number"},
      {"+1", "'+' is not part of a number"},
      {"1-", "'-' stands only at the start of a number"},
      {"1.2.3", "a number holds one '.' at most"},
      {"007", "a number does not start with '00'"},
      {"1,2,3,4,5,6,7,8,9,", "a polynomial has at most 9 coefficients"},
      {std::string(81, '1'), "the line has no room for it"},
  };
  for (const auto& [paste, reason] : cases) {
    EntryLine entry(80);
    const PasteOutcome outcome = entry.apply_paste(Paste{paste});
    EXPECT_EQ(outcome.refusal, "Paste not typed: " + reason) << paste;
    EXPECT_LT(outcome.refusal.size(), 78U);
    EXPECT_EQ(entry.text(), "");
  }
}

}  // namespace
}  // namespace tarvesto
