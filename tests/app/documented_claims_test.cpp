// What the README and the manual page say about numbers and keys, tried as
// a user would: each claim a script of keys and the rows it must leave.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/session.h"
#include "support/logged_replay.h"
#include "support/screen_test.h"

namespace tarvesto {
namespace {

using testing::enter;
using testing::escape;
using testing::f1;

// One documented statement: the keys a user would type and the rows that must then be on the
// screen. Rows that the statement does not concern are left out of the list. The name also becomes
// part of the test's name, so it has to be made of letters and digits and be unique within its
// group.
struct Claim {
  const char* name;
  std::string keys;
  testing::ExpectedRows rows;

  // A failure prints the name alone, since the keys hold control characters such as Enter and Esc
  // that would garble the output.
  friend void PrintTo(const Claim& claim, std::ostream* out) { *out << claim.name; }
};

// One suite serves all the groups below, so a new claim needs only an entry in a group, not a test
// body. The groups differ by subject alone: numbers, keys, mistakes, undo and pictures.
class DocumentedClaimTest : public ::testing::TestWithParam<Claim> {};

// The replay gets no starting table, so a claim begins with empty slots and must type in whatever
// it needs. That keeps a claim to what a user can do from the keyboard.
TEST_P(DocumentedClaimTest, HoldsWhenTried) {
  testing::expect_rows(testing::replay(GetParam().keys), GetParam().rows);
}

/// Stores the coefficient lists into slots 1, 2, ... from the main screen.
std::string stored(const std::vector<std::string>& lists) {
  // For the lists "1" and "3" the script is "=1", Enter, "1", Enter, "=2", Enter, "3", Enter. It
  // has to start on the main screen and ends there again, so a caller can append a command key
  // directly. "=" is taken only while a slot is free, which limits a script to ten lists on an
  // empty table.
  std::string keys;
  for (std::size_t slot = 1; slot <= lists.size(); ++slot) {
    keys += "=" + std::to_string(slot);
    keys += enter;
    // Slots count from 1 and the vector from 0, hence the step back by one.
    keys += lists[slot - 1];
    keys += enter;
  }
  return keys;
}

// Showing a number first rounds it to fifteen digits, then cuts it after five decimals.
// 1234567890.999999 has sixteen digits and rounds up to 1234567891, while 2.999999 has seven, is
// left alone by the rounding and is cut to 2.99999. Arithmetic shows what is stored: 1/3 kept at
// fifteen digits and multiplied by 3 gives fifteen nines, shown as .99999, but eighteen typed
// threes times 3 give eighteen nines, which round to 1. Two nineteen-digit numbers that differ
// only in the last digit become equal, so their difference is an empty row.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DocumentedClaimTest,
    ::testing::Values(
        Claim{"RoundedToFifteenDigitsFirst",
              stored({"1234567890.999999"}),
              {{3, " 1. f(x) = 1234567891"}}},
        Claim{"EighteenNinesAfterThePointShowAsOne",
              stored({".999999999999999999"}),
              {{3, " 1. f(x) = 1"}}},
        Claim{"ThenCutAfterTheFifthDecimal", stored({"2.999999"}), {{3, " 1. f(x) = 2.99999"}}},
        Claim{"ASmallCoefficientIsCutToZeros",
              stored({".00000123,1"}),
              {{3, " 1. f(x) = .00000x + 1"}}},
        Claim{"ExponentFormsKeepTheirExponent",
              stored({"123456789012345678,.0000000000000015"}),
              {{3, " 1. f(x) = 1.23456E+17x + 1.5E-15"}}},
        Claim{"TypedNumbersKeepEighteenDigits",
              stored({"9999999999999999999", "9999999999999999998"}) + "-1\r2\r",
              {{19, "The difference is:"}, {20, ""}}},
        Claim{"EighteenDigitsAreToldApart",
              stored({"999999999999999999", "999999999999999998"}) + "-1\r2\r",
              {{19, "The difference is:"}, {20, "1"}}},
        Claim{"AQuotientIsKeptAtFifteenDigits",
              stored({"1", "3"}) + "/1\r2\r3\r*3\r2\r",
              {{5, " 3. h(x) = .33333"}, {19, "The product is:"}, {20, ".99999"}}},
        Claim{"AProductKeepsEveryDigit",
              stored({".333333333333333333", "3"}) + "*1\r2\r",
              {{19, "The product is:"}, {20, "1"}}},
        Claim{"TheDegreeIsKeptAsTyped", stored({"0,5"}), {{3, " 1. f(x) =  + 5"}}},
        Claim{"AnAllZeroResultIsAnEmptyRowAndStoringItEmptiesTheSlot",
              stored({"1", "1", "5"}) + "-1\r2\r3\r",
              {{5, " 3."}}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The final "=" in the two Esc scripts is a probe. After Esc on the help page it is echoed and its
// question appears, so the session still runs; after Esc on the main screen it changes nothing, so
// the session is over. "+" is pressed with no polynomial stored, when the main screen would drop
// it, yet as the key that closes the help page it starts its command. Row 15 is checked each time
// because the help page has text of its own there, while row 1 reads the same on both pages.
INSTANTIATE_TEST_SUITE_P(
    Keys, DocumentedClaimTest,
    ::testing::Values(
        Claim{"EscOnTheHelpPageOnlyClosesIt",
              f1 + escape + "=",
              {{15, "Commands Accepted:  = [=]"},
               {16, "Enter the number of the polynomial to replace:"}}},
        Claim{
            "ACommandKeyClosingTheHelpPageStartsItEvenUnoffered",
            f1 + "+",
            {{15, "Commands Accepted:  = [+]"}, {16, "Enter the number of a polynomial to add:"}}},
        Claim{"AnyOtherKeyOnlyClosesTheHelpPage",
              f1 + "x",
              {{1, "Tarvesto"}, {15, "Commands Accepted:  = [ ]"}, {16, ""}}},
        Claim{"EscOnTheMainScreenQuitsLeavingTheScreen",
              stored({"7"}) + escape + "=",
              {{3, " 1. f(x) = 7"}, {15, "Commands Accepted:  = + - * / [ ]"}, {16, ""}}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Esc in a command, pastes and letter answers.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, DocumentedClaimTest,
    ::testing::Values(
        Claim{"EscInTheEditorEndsTheCommandWithTheSlotAsItWas",
              stored({"7"}) + "=1\r5,3" + escape + "=",
              {{3, " 1. f(x) = 7"},
               {15, "Commands Accepted:  = + - * / [=]"},
               {16, "Enter the number of the polynomial to replace:"}}},
        Claim{"EscOnAnEmptyAnswerEndsTheCommand",
              stored({"7"}) + "+1\r" + escape + "=",
              {{15, "Commands Accepted:  = + - * / [=]"},
               {16, "Enter the number of the polynomial to replace:"},
               {17, ""}}},
        Claim{"EscAfterTypedDigitsClearsThem",
              stored({"7"}) + "+12" + escape,
              {{16, "Enter the number of a polynomial to add:"}}},
        Claim{
            "ARefusedPasteSaysWhyBelowTheLine",
            stored({"1,2"}) + "=1\r" + testing::pasted(std::string("1, \0", 4) + "2, 0, 3.5"),
            {{18, ""},
             {19, "Paste not typed: a character the screen cannot show is not part of a number"}}},
        Claim{"ASpreadsheetRowPastesAsAList",
              "=1\r" + testing::pasted("1\t2\t3") + enter,
              {{3, " 1. f(x) = x^2 + 2x + 3"}}},
        Claim{"APromptTakesOnePastedNumber",
              "=" + testing::pasted("1 0"),
              {{16, "Enter the number of the polynomial to replace:"},
               {17, "Paste not typed: an answer takes one number, and it would hold two"}}},
        Claim{"ACommandEndedByEscIsNoChangeToUndo",
              stored({"1"}) + "=1\r5" + escape + "u",
              {{3, " 1."}, {13, "Undone: f(x) created"}}},
        Claim{"ALetterAnswersForItsSlot",
              stored({"1", "2"}) + "+f\rG\r",
              {{19, "The sum is:"}, {20, "3"}}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// What the README says of undo and redo.
INSTANTIATE_TEST_SUITE_P(
    Undo, DocumentedClaimTest,
    ::testing::Values(
        Claim{"UndoPutsBackAnErasedPolynomialUnderItsLetter",
              stored({"1", "2"}) + "=1\r\r" + "u",
              {{3, " 1. f(x) = 1"}, {4, " 2. g(x) = 2"}, {13, "Undone: f(x) erased"}}},
        Claim{"RedoMakesTheChangeAgain",
              stored({"1", "2"}) + "+1\r2\r3\r" + "uU",
              {{5, " 3. h(x) = 3"}, {13, "Redone: sum stored in h(x)"}}},
        Claim{"AThrownAwayResultIsNoChange",
              stored({"1"}) + "+1\r1\r\r" + "u",
              {{3, " 1."}, {13, "Undone: f(x) created"}}},
        Claim{"ANewChangeAfterAnUndoLeavesNothingToRedo",
              stored({"1", "2"}) + "u" + "=2\r5\r" + "U",
              {{4, " 2. g(x) = 5"}, {13, "Nothing to redo"}}},
        Claim{"AtTheOldestChangeUSaysSo",
              stored({"1"}) + "uu",
              {{3, " 1."}, {13, "Nothing to undo"}}},
        Claim{"UAndUAreNotListedAmongTheCommands",
              stored({"1"}) + "u",
              {{15, "Commands Accepted:  = [ ]"}}},
        Claim{"ClosingTheHelpPageWithUOnlyClosesIt",
              stored({"1"}) + f1 + "u",
              {{3, " 1. f(x) = 1"}, {13, ""}}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The README's pictures: the main screen and a division's fraction.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DocumentedClaimTest,
    ::testing::Values(Claim{"MainScreen",
                            stored({"1,-2,0,3.5", "1,-1"}),
                            {{1, "Tarvesto"},
                             {3, " 1. f(x) = x^3 - 2x^2 + 3.5"},
                             {4, " 2. g(x) = x - 1"},
                             {5, " 3."},
                             {15, "Commands Accepted:  = + - * / [ ]"},
                             {25, "F1 - Help                              Esc - Quit"}}},
                      Claim{"Division",
                            stored({"1,0,1", "1,-1"}) + "/1\r2\r",
                            {{19, "The quotient is:"},
                             {20, "           2"},
                             {21, "x + 1 + ───────"},
                             {22, "         x - 1"},
                             {23, ""},
                             {24, "(The fractional portion cannot be stored)"},
                             {25,
                              "Enter the number of the polynomial to replace (none to trash):"}}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace tarvesto
