// Screens that show only what is true: each case is a whole session through
// the command loop, with the exact rows it must leave. In every case row 2
// is blank and the screen never scrolled.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/logged_replay.h"
#include "support/screen_test.h"

namespace tarvesto {
namespace {

using testing::enter;
using testing::escape;
using testing::f1;
using testing::row;

/// Keys that type the lists into slots 1, 2, 3 ... of an empty table.
std::string typed(std::initializer_list<std::string> lists) {
  std::string keys;
  int slot = 1;
  for (const std::string& list : lists) {
    keys.append("=").append(std::to_string(slot++)).append(enter).append(list).append(enter);
  }
  return keys;
}

/// Keys of a command with its two operand answers.
std::string command(const std::string& key, const std::string& first, const std::string& second) {
  return key + first + enter + second + enter;
}

/// A coefficient list of the given degree, every field the same.
std::string repeated(const std::string& field, int degree) {
  std::string list = field;
  for (int power = 0; power < degree; ++power) {
    list += "," + field;
  }
  return list;
}

const std::string ten_constants = typed({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
const std::string legend = "F1 - Help                              Esc - Quit";
const std::string store_question =
    "Enter the number of the polynomial to replace (nothing to trash):";
const std::string quotient_question =
    "Enter the number of the polynomial to replace (none to trash):";
const std::string slot_question = "Enter the number of the polynomial to replace:";

struct ScreenCase {
  const char* name;
  std::string keys;
  testing::ExpectedRows rows;

  friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }
};

class SoundScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SoundScreenTest, ShowsExactlyTheseRows) {
  const SessionResult result = testing::replay(GetParam().keys);
  testing::expect_rows(result, GetParam().rows);
  EXPECT_EQ(row(result, 2), "");
  EXPECT_EQ(result.screen.scrolls(), 0);
}

std::string case_name(const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; }

// A command started by the key that closes a pause starts on a freshly drawn
// main screen, its key between the brackets.
INSTANTIATE_TEST_SUITE_P(
    KeyClosingAPause, SoundScreenTest,
    ::testing::Values(
        ScreenCase{"HelpKeyStartsReplace",
                   f1 + "=",
                   {{1, "Tarvesto"},
                    {3, " 1."},
                    {15, "Commands Accepted:  = [=]"},
                    {16, slot_question},
                    {17, ""},
                    {25, legend}}},
        ScreenCase{"HelpKeyStartsReplaceOnAFullTable",
                   ten_constants + f1 + "=",
                   {{3, " 1. f(x) = 1"},
                    {12, "10. q(x) = 10"},
                    {15, "Commands Accepted:  + - * / [=]"},
                    {16, slot_question},
                    {17, ""}}},
        ScreenCase{"HelpKeyStartsTheSum",
                   typed({"1,2"}) + f1 + "+",
                   {{3, " 1. f(x) = x + 2"},
                    {15, "Commands Accepted:  = + - * / [+]"},
                    {16, "Enter the number of a polynomial to add:"},
                    {17, ""}}},
        ScreenCase{"HelpKeyThatIsNoCommandLeadsToTheNextPass",
                   typed({"1,2"}) + f1 + escape,
                   {{15, "Commands Accepted:  = + - * / [ ]"}, {16, ""}}},
        ScreenCase{"RefusedProductsSlashStartsTheDivision",
                   typed({repeated("1", 5), repeated("1", 4)}) + command("*", "1", "2") + "/",
                   {{3, " 1. f(x) = x^5 + x^4 + x^3 + x^2 + x + 1"},
                    {15, "Commands Accepted:  = + - * / [/]"},
                    {16, "Enter the number of the dividend:"},
                    {17, ""},
                    {19, ""},
                    {20, ""},
                    {21, ""}}},
        ScreenCase{"RefusedProductsOtherKeyLeadsToTheNextPass",
                   typed({repeated("1", 5), repeated("1", 4)}) + command("*", "1", "2") + "*",
                   {{15, "Commands Accepted:  = + - * / [ ]"}, {16, ""}, {19, ""}}}),
    case_name);

const std::string long_fifth =
    "5,1234567890.12345,-1234567890.12345,1234567890.12345,-1234567890.12345,1234567890.12345";

// A slot row that would run past column 80 is cut after whole terms; the
// rows below show their own slots only.
INSTANTIATE_TEST_SUITE_P(
    SlotRows, SoundScreenTest,
    ::testing::Values(
        ScreenCase{"LongRowIsCutAndTheNextRowIsItsOwn",
                   typed({"1", "2", "3", "4", long_fifth, "2,3"}),
                   {{7, " 5. k(x) = 5x^5 + 1234567890.12345x^4 - 1234567890.12345x^3 ..."},
                    {8, " 6. l(x) = 2x + 3"},
                    {9, " 7."}}},
        // 11 + 69 characters end in column 80 exactly: the row fits.
        ScreenCase{"RowEndingInColumn80IsWhole",
                   typed({"1234567890.12345,1234567890.12345,1234567890.1234,123456"}),
                   {{3,
                     " 1. f(x) = 1234567890.12345x^3 + 1234567890.12345x^2 + 1234567890.1234x + "
                     "123456"},
                    {4, " 2."}}},
        ScreenCase{
            "OneColumnMoreIsCut",
            typed({"1234567890.12345,1234567890.12345,1234567890.1234,1234567"}),
            {{3, " 1. f(x) = 1234567890.12345x^3 + 1234567890.12345x^2 + 1234567890.1234x ..."},
             {4, " 2."}}}),
    case_name);

const std::string widest = repeated("-12345678901234.5", 8);

// The store prompt never covers a result; Enter never scrolls.
INSTANTIATE_TEST_SUITE_P(
    StorePrompt, SoundScreenTest,
    ::testing::Values(
        ScreenCase{"ShortResultAsksOnRow22",
                   typed({"1,2", "1"}) + command("+", "1", "2"),
                   {{20, "x + 3"}, {21, ""}, {22, store_question}, {23, ""}}},
        ScreenCase{"ResultReachingRow22AsksBelowIt",
                   typed({widest, "1"}) + command("+", "1", "2"),
                   {{20, "-12345678901234.5x^8 - 12345678901234.5x^7 - 12345678901234.5x^6"},
                    {21, "- 12345678901234.5x^5 - 12345678901234.5x^4 - 12345678901234.5x^3"},
                    {22, "- 12345678901234.5x^2 - 12345678901234.5x - 12345678901233.5"},
                    {23, store_question},
                    {24, ""},
                    {25, legend}}},
        ScreenCase{"BelowTheResultAskedAgainInPlace",
                   typed({widest, "1"}) + command("+", "1", "2") + "11" + enter + "-4" + enter,
                   {{22, "- 12345678901234.5x^2 - 12345678901234.5x - 12345678901233.5"},
                    {23, store_question},
                    {24, ""}}}),
    case_name);

// A question asked again stands on a blanked row: it shows exactly the
// answer being read.
INSTANTIATE_TEST_SUITE_P(
    AskedAgain, SoundScreenTest,
    ::testing::Values(ScreenCase{"SlotQuestionShowsOnlyTheNewAnswer",
                                 "=11" + enter + "2",
                                 {{16, slot_question + "  2"}, {17, ""}}},
                      ScreenCase{"StorePromptShowsOnlyTheNewAnswer",
                                 typed({"1"}) + command("+", "1", "1") + "12345" + enter + "7",
                                 {{20, "2"}, {22, store_question + "  7"}, {23, ""}}},
                      ScreenCase{
                          "QuotientPromptOnRow25ShowsOnlyTheNewAnswer",
                          typed({"1,0,1", "1,-1"}) + command("/", "1", "2") + "11" + enter + "7",
                          {{23, ""},
                           {24, "(The fractional portion cannot be stored)"},
                           {25, quotient_question + "  7"}}}),
    case_name);

// An answer above 0 that rounds to 0 ends "=" as 0 does: the editor never
// opens, so nothing typed is thrown away unseen.
INSTANTIATE_TEST_SUITE_P(
    RoundsToZero, SoundScreenTest,
    ::testing::Values(ScreenCase{"PointFourEndsTheCommand",
                                 "=0.4" + enter + "5",
                                 {{15, "Commands Accepted:  = [ ]"}, {16, ""}, {17, ""}, {18, ""}}},
                      ScreenCase{"OneHalfEndsTheCommand",
                                 typed({"3"}) + "=.5" + enter + "5,5" + enter,
                                 {{3, " 1. f(x) = 3"},
                                  {4, " 2."},
                                  {15, "Commands Accepted:  = + - * / [ ]"},
                                  {16, ""},
                                  {18, ""}}}),
    case_name);

const std::string degree_eight = repeated("1", 8);

// Stored degrees that add up past 8 are tested, reported and multiplied at
// their true degrees.
INSTANTIATE_TEST_SUITE_P(
    ProductDegree, SoundScreenTest,
    ::testing::Values(ScreenCase{"LeadingZerosMakeRoomForTheProduct",
                                 typed({"0,0,1", "1,0,0,0,0,0,0,0,1"}) + command("*", "1", "2"),
                                 {{19, "The product is:"}, {20, "x^8 + 1"}, {22, store_question}}},
                      ScreenCase{"ProductIsStoredAtTheTrueDegree",
                                 typed({"0,0,1", "1,0,0,0,0,0,0,0,1"}) + command("*", "1", "2") +
                                     "3" + enter,
                                 {{5, " 3. h(x) = x^8 + 1"}}},
                      ScreenCase{"RefusalStatesTheTrueDegree",
                                 typed({"0,0,1,1", degree_eight}) + command("*", "1", "2"),
                                 {{19, "The maximum degree supported by Tarvesto is 8"},
                                  {20, "The product would be of degree 9"},
                                  {21, "Press any key"}}},
                      ScreenCase{"DegreesUpToEightAreTakenAsStored",
                                 typed({"0,1,1", repeated("1", 6)}) + command("*", "1", "2"),
                                 {{20, " + x^7 + 2x^6 + 2x^5 + 2x^4 + 2x^3 + 2x^2 + 2x + 1"}}}),
    case_name);

const std::string long_answer(118, '9');

// A typed answer never leaves its row: the keys that would reach column 80
// are ignored, and the next prompt stands on its own row.
INSTANTIATE_TEST_SUITE_P(
    AnswerStaysOnItsRow, SoundScreenTest,
    ::testing::Values(ScreenCase{"LongOperandAnswer",
                                 typed({"1"}) + "+" + long_answer + enter + "1" + enter,
                                 {{16, "Enter the number of a polynomial to add:  " +
                                           std::string(37, '9')},
                                  {17, "Enter the number of a second polynomial:  1"},
                                  {19, "The sum is:"},
                                  {20, "1"},
                                  {22, store_question}}},
                      ScreenCase{"LongStoreAnswer",
                                 typed({"1"}) + command("+", "1", "1") + long_answer,
                                 {{22, store_question + "  " + std::string(12, '9')}, {23, ""}}},
                      ScreenCase{"LongSlotAnswer",
                                 "=" + long_answer,
                                 {{16, slot_question + "  " + std::string(31, '9')}, {17, ""}}}),
    case_name);

}  // namespace
}  // namespace tarvesto
