// The checks that follow each command and judge its values must stay quiet
// on the real program and speak up on a build with the fault each stands
// for. A faulty build is made by changing, just before the follower looks,
// what the real program left in the table or on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "checked_session.h"
#include "command_follower.h"
#include "console/console.h"
#include "console/keyboard.h"
#include "dialogue_reading.h"
#include "main_screen_checks.h"
#include "ops/add_subtract.h"
#include "poly/display.h"
#include "screen_snapshot.h"

namespace tarvesto::fuzz {
namespace {

/// Turns the real program into a faulty one: called before every look.
using Breakage = std::function<void(Screen&, PolynomialTable&)>;

// Filled in while a session runs and handed back by follow(). FollowingKeyboard holds it by
// reference, so it has to be declared before the keyboard and outlive it.
struct Followed {
  std::vector<std::string> faults;
  // Overwritten at each look with the follower's running total rather than added to, so at the end
  // it holds the count as of the last look.
  int commands_checked = 0;
};

/// Hands out the keys and shows the follower the program before each.
class FollowingKeyboard final : public KeyboardAndScreen {
 public:
  // Screen, table and result are kept by reference and must outlive the keyboard. The breakage is
  // moved in and owned here, so a breakage with state of its own, such as a counter, keeps it from
  // one look to the next.
  FollowingKeyboard(std::string_view keys, Screen& screen, PolynomialTable& table,
                    Breakage breakage, Followed& followed)
      : keys_(keys),
        screen_(screen),
        table_(table),
        breakage_(std::move(breakage)),
        followed_(followed) {}

  // The program asks for a key only once it has finished reacting to the last one, which makes
  // this the moment to look. The order matters: first the breakage changes table or screen, then
  // the follower looks, and only after that does it hear the new key. Were it told of the key
  // earlier, it would judge the old screen as if the key had already been acted on.
  Key read_key() override {
    // An empty std::function throws when called, and the clean sessions pass one.
    if (breakage_) {
      breakage_(screen_, table_);
    }
    // The snapshot is taken after the breakage, so whether the program seems to be waiting is
    // judged from the same changed screen that the follower gets.
    const bool waiting = is_waiting_for_command(take_snapshot(screen_));
    for (const std::string& fault : follower_.look(screen_, table_, waiting)) {
      followed_.faults.push_back(fault);
    }
    // Copied before the next key is asked for, because reading past the end of the script throws
    // InputClosed and would skip it. The last look is therefore still counted.
    followed_.commands_checked = follower_.commands_checked();
    const Key key = keys_.read_key();
    follower_.hear(key);
    return key;
  }

 private:
  ScriptedKeyboard keys_;
  Screen& screen_;
  PolynomialTable& table_;
  Breakage breakage_;
  Followed& followed_;
  // Lives as long as the keyboard, since judging a command needs the keys heard over many looks.
  CommandFollower follower_;
};

// Runs the keys through the real command loop with a fresh screen and table, so no session sees
// what another left. The breakage is taken by value: a counting breakage in a test parameter is
// copied, and its count starts anew in each run.
Followed follow(std::string_view keys, Breakage breakage = {}) {
  Followed followed;
  Screen screen;
  PolynomialTable table;
  FollowingKeyboard keyboard(keys, screen, table, std::move(breakage), followed);
  Console console(screen, keyboard);
  // A script that runs out in the middle of a command ends in InputClosed. That is an ordinary end
  // here, and what was gathered up to then is still returned.
  try {
    run_command_loop(console, table);
  } catch (const InputClosed&) {
  }
  return followed;
}

// True while the program asks where to store a result. At that point the result is on the screen
// but not yet in its slot, which is when the breakages that falsify a shown result must act.
bool store_question_is_up(const Screen& screen) {
  const auto prompt = find_active_prompt(screen);
  return prompt && prompt->step == Step::store;
}

// Replaces the whole row: columns past the end of the text become blanks, so nothing of the old
// row shows through, and text longer than the row is cut. An empty text clears the row.
void rewrite_row(Screen& screen, int row, const std::string& text) {
  for (int column = 1; column <= Screen::columns; ++column) {
    const auto index = static_cast<std::size_t>(column - 1);
    // Columns count from 1 and the text from 0. The cast keeps a byte such as 0xC4 at 196 where
    // plain char is signed and would make it negative.
    screen.set_cell(row, column,
                    index < text.size() ? static_cast<unsigned char>(text[index]) : ' ');
  }
}

// Joins the pieces that the program's own display code makes, so a wrong polynomial is written in
// the right notation and differs from the due row in its value alone.
std::string shown(const tarvesto::Polynomial& polynomial) {
  std::string text;
  for (const std::string& piece : polynomial_pieces(polynomial)) {
    text += piece;
  }
  return text;
}

/// f = 5x + 1 and g = 2x + 3, their sum stored into slot 3.
constexpr const char* sum_stored = "=1\r5,1\r=2\r2,3\r+1\r2\r3\r";
/// 1 divided by 3, the quotient stored into slot 3.
constexpr const char* third_stored = "=1\r1\r=2\r3\r/1\r2\r3\r";
/// x^2 + 1 divided by x - 1: x + 1 and 2 over x - 1, the 2 in column 12.
constexpr const char* fraction_shown = "=1\r1,0,1\r=2\r1,-1\r/1\r2\r";
/// x^3 divided by x^2 + 1: x and -x over x^2 + 1, the -x moved by 2.5
/// columns to column 8.5, which is rounded to 8.
constexpr const char* fraction_moved_by_a_half = "=1\r1,0,0,0\r=2\r1,0,1\r/1\r2\r";
// Byte 0xC4 is the horizontal box-drawing line in the program's code page, so this is the line
// between numerator and denominator, length columns wide.
std::string fraction_line(std::size_t length) { return std::string(length, '\xc4'); }
/// f = x^3 - 2x^2 + 3.5, entered.
constexpr const char* cubic = "=1\r1,-2,0,3.5\r";

// Looks for a row from 13 to 19 that begins with the header. Text after the header on the same row
// does not matter.
bool page_is_up(const Screen& screen, const char* header) {
  for (int row = 13; row <= 19; ++row) {
    if (screen_row(screen, row).starts_with(header)) {
      return true;
    }
  }
  return false;
}

/// 1E+400 x squared three times: 1E+3200 x^8, which overflows at 1E+300.
std::string value_out_of_range_session() {
  // Each product squares the slot before it: x becomes x^2 in slot 2, x^4 in slot 3 and x^8 in
  // slot 4, with coefficients of about 1E+800, 1E+1600 and 1E+3200. These still fit an 80-bit long
  // double, which ends near 1E+4932. At 1E+300 the power x^8 adds 2400 to the exponent, giving
  // about 1E+5600, so it is the evaluation that overflows and not a product.
  std::string keys = "=1\r" + std::string(400, '9') + ",0\r";
  keys += "*1\r1\r2\r*2\r2\r3\r*3\r3\r4\r";
  return keys + "e4\r1E300\rx";
}

// A script that the real program handles correctly, with the number of commands the follower must
// have seen through to their end.
struct CleanSession {
  const char* name;
  std::string keys;
  // Counts the whole script, shared beginnings such as sum_stored (three commands) included. It
  // guards against a follower that loses its place and is quiet for that reason.
  int commands;
};

// Without this overload GoogleTest would print the bytes of the struct as the parameter.
void PrintTo(const CleanSession& c, std::ostream* os) { *os << c.name; }

class RealSessionTest : public ::testing::TestWithParam<CleanSession> {};

// Two things are required: no fault reported, and the expected number of commands checked. Each
// fault becomes a failure of its own, so one run lists them all.
TEST_P(RealSessionTest, IsFollowedToTheEndOfEveryCommandWithoutAFault) {
  const Followed followed = follow(GetParam().keys + "\x1b");
  for (const std::string& fault : followed.faults) {
    ADD_FAILURE() << fault;
  }
  EXPECT_EQ(followed.commands_checked, GetParam().commands);
}

// The polynomials are constants, so their products stay at degree 0 and the limit on the degree
// cannot refuse one first. The last product, slot 4 with itself, is the one that leaves the range.
std::string out_of_range_session() {
  std::string keys = "=1\r" + std::string(400, '9') + "\r";
  keys += "*1\r1\r2\r*2\r2\r3\r*3\r3\r4\r";  // about 1E+800, 1E+1600, 1E+3200
  return keys + "*4\r4\rx";                  // 1E+6400 is out of range
}

// A command left with Esc counts as followed, while a question asked again does not count twice.
// EscAtEachQuestion has the three commands of sum_stored and five that Esc breaks off, hence 8;
// SlotQuestionAskedAgain gives three answers to the slot question and is still 1. A command added
// to a shared script changes the count of each session built on it. The lambda makes the name the
// test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Commands, RealSessionTest,
    ::testing::Values(
        CleanSession{"EnteredPolynomial", "=1\r1,-2,0,3.5\r", 1},
        CleanSession{"ErasedPolynomial", "=1\r7\r=1\r\r", 2},
        CleanSession{"SlotQuestionAskedAgain", "=11\r-1\r2\r4.25\r", 1},
        CleanSession{"SumStored", sum_stored, 3},
        CleanSession{"DifferenceDiscarded", std::string(sum_stored) + "-1\r2\r\r", 4},
        CleanSession{"StoreQuestionAskedAgain", std::string(sum_stored) + "-3\r1\r11\r-2\r1\r", 4},
        CleanSession{"ProductStoredOverAnOperand", std::string(sum_stored) + "*1\r2\r1\r", 4},
        CleanSession{"ProductWithTheWorkSlot", std::string(sum_stored) + "*0\r2\r4\r", 4},
        CleanSession{"ProductRefused", "=1\r1,2,3,4,5,6\r=2\r1,2,3,4,5\r*1\r2\rx", 3},
        CleanSession{"ProductOutOfRange", out_of_range_session(), 5},
        CleanSession{"DivisionWithRemainder", "=1\r1,0,1\r=2\r1,-1\r/1\r2\r3\r", 3},
        CleanSession{"FractionMovedByAHalf", std::string(fraction_moved_by_a_half) + "\r", 3},
        CleanSession{"DivisionWithoutRemainder", "=1\r1,0,-1\r=2\r1,-1\r/1\r2\r\r", 3},
        CleanSession{"QuotientOfThirds", third_stored, 3},
        CleanSession{"DivisionByZero", "=1\r1\r/1\r5\rx", 2},
        CleanSession{"DivisorWithLeadingZero", "=1\r1,0,1\r=2\r0,1,1\r/1\r2\r4\r", 3},
        CleanSession{"DerivativeStored", std::string(cubic) + "d1\r2\r", 2},
        CleanSession{"DerivativeDiscarded", std::string(cubic) + "d1\r\r", 2},
        CleanSession{"DerivativeOfLeadingZeros", "=1\r0,0,2,1\rd1\r1\r", 2},
        CleanSession{"DerivativeOfAnEmptySlot", std::string(cubic) + "d4\r2\r", 2},
        CleanSession{"Copied", std::string(cubic) + "c1\rx", 2},
        CleanSession{"CopiedFromTheWorkSlot", std::string(cubic) + "c0\rx", 2},
        CleanSession{"Evaluated", std::string(cubic) + "e1\r2.5\rx", 2},
        CleanSession{"EvaluatedWithABound", "=1\r1,-8,28,-56,70,-56,28,-8,1\re1\r1.0001\rx", 2},
        CleanSession{"EvaluatedAtAnEmptySlot", std::string(cubic) + "e3\r2\rx", 2},
        CleanSession{"ValueOutOfRange", value_out_of_range_session(), 5},
        CleanSession{"EscAndLettersAtTheNewQuestions",
                     std::string(cubic) + "c\x1b"
                                          "e1\r\x1b"
                                          "d\x1b"
                                          "cf\rx"
                                          "eF\r2\rx"
                                          "df\rf\r",
                     7},
        CleanSession{"EscInTheEditor", "=1\r7\r=1\r1,2\x1b=2\r\x1b", 3},
        CleanSession{"EscAtEachQuestion",
                     std::string(sum_stored) + "=\x1b-\x1b*1\r\x1b/1\r2\r\x1b+12\x1b\x1b", 8},
        CleanSession{"EscClearsTypedDigits",
                     std::string(sum_stored) + "+1\x1b"
                                               "2\r3\r\r",
                     4},
        CleanSession{"LettersAtEachQuestion",
                     std::string(sum_stored) + "-F\rg\rh\r=f\r9\r/h\rg\rq\r", 6}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

/// f = 7, then Esc in the editor after typing 5.
constexpr const char* esc_after_typing = "=1\r7\r=1\r5\x1b";
/// f - g, both named by their letters, and the result discarded.
const std::string difference_by_letters = std::string(sum_stored) + "-f\rg\r\r";

/// A build that takes Esc in the editor for Enter: after esc_after_typing,
/// f holds 5.
Breakage esc_taken_as_enter() {
  // The counter lives in the lambda, which has to be mutable to change it. Main screens are
  // counted because the screen alone does not tell which command has just ended.
  return [main_screens = 0](Screen& screen, PolynomialTable& table) mutable {
    // The count goes up only when the first condition holds, so looks at questions and in the
    // editor are passed over. The first main screen comes before any key, the second after 7 is
    // entered, the third after Esc. There slot 1 should still hold 7.
    if (is_waiting_for_command(take_snapshot(screen)) && ++main_screens == 3) {
      table.slot(1).polynomial.at_power(0) = 5;
    }
  };
}

/// A build that reads a letter answer as text, as 0: the difference of the
/// work slot with itself shows no terms.
void letters_read_as_zero(Screen& screen, PolynomialTable& /*table*/) {
  // Row 16 ending in the letter f picks out the last command, whose first operand was named by
  // letter. The sum before it was answered with digits and stays as it is. Clearing row 20 shows
  // no terms where 3x - 2 is due.
  if (store_question_is_up(screen) && screen_row(screen, 16).ends_with("  f")) {
    rewrite_row(screen, 20, "");
  }
}

// A script, the change that spoils it, and a piece of the message the follower must then give.
struct FaultyBuild {
  const char* name;
  std::string keys;
  Breakage breakage;
  // Matched as a substring, so it can leave out the rest of a message. It depends on the
  // follower's wording and must change along with it.
  const char* fault_mentions;
};

void PrintTo(const FaultyBuild& c, std::ostream* os) { *os << c.name; }

class FaultyBuildTest : public ::testing::TestWithParam<FaultyBuild> {};

// One fault with the expected text is enough. Others may come with it, since a spoiled screen or
// table can be looked at more than once.
TEST_P(FaultyBuildTest, IsReported) {
  const Followed followed = follow(GetParam().keys + "\x1b", GetParam().breakage);
  bool mentioned = false;
  for (const std::string& fault : followed.faults) {
    mentioned = mentioned || fault.find(GetParam().fault_mentions) != std::string::npos;
  }
  // On failure the faults that were reported are printed, which tells a silent follower from one
  // that worded its complaint differently.
  EXPECT_TRUE(mentioned) << "no fault mentions \"" << GetParam().fault_mentions << "\" among "
                         << ::testing::PrintToString(followed.faults);
}

// A breakage runs before every look, from the first empty screen on, so each one tests for the
// state it wants to spoil and leaves the rest of the session alone. The expected texts name the
// wrong value, the due one or the place, so that an unrelated fault does not pass for the right
// one.
INSTANTIATE_TEST_SUITE_P(
    Breakages, FaultyBuildTest,
    ::testing::Values(FaultyBuild{"SumComputedAsADifference", sum_stored,
                                  [](Screen& screen, PolynomialTable& table) {
                                    // At the store question slots 1 and 2 still hold 5x + 1 and 2x
                                    // + 3, so the difference 3x - 2 can be computed from the table
                                    // and shown in place of the sum 7x + 4.
                                    if (store_question_is_up(screen)) {
                                      rewrite_row(screen, 20,
                                                  shown(difference_of(table.slot(1).polynomial,
                                                                      table.slot(2).polynomial)));
                                    }
                                  },
                                  "row 20 reads \"3x - 2\", not \"7x + 4\""},
                      FaultyBuild{"SumOverflowedToInfinity", sum_stored,
                                  [](Screen&, PolynomialTable& table) {
                                    // Slot 3 stays empty until the sum is stored, so this waits
                                    // for the store. The constant term is 1 + 3 = 4 and becomes
                                    // infinite.
                                    if (!is_empty(table.slot(3))) {
                                      table.slot(3).polynomial.at_power(0) = HUGE_VALL;
                                    }
                                  },
                                  "(x^0: inf where 4 is due)"},
                      FaultyBuild{"ResultRowShowsAnotherValue", sum_stored,
                                  [](Screen& screen, PolynomialTable&) {
                                    if (store_question_is_up(screen)) {
                                      rewrite_row(screen, 20, "7x + 5");
                                    }
                                  },
                                  "row 20 reads \"7x + 5\", not \"7x + 4\""},
                      FaultyBuild{"SumStoredIntoAnotherSlot", sum_stored,
                                  [](Screen&, PolynomialTable& table) {
                                    // Also keeps the change from being made twice: once slot 3 has
                                    // been emptied, the condition no longer holds.
                                    if (!is_empty(table.slot(3))) {
                                      // Copying the coefficients is enough because 5x + 1 and 7x +
                                      // 4 are both of degree 1. It has to come before slot 3 is
                                      // reset.
                                      table.slot(1).polynomial.coefficients =
                                          table.slot(3).polynomial.coefficients;
                                      table.slot(3) = Slot{};
                                    }
                                  },
                                  "slot 1 holds \"7x + 4\""},
                      FaultyBuild{"QuotientKeptInFullPrecision", third_stored,
                                  [](Screen&, PolynomialTable& table) {
                                    if (!is_empty(table.slot(3))) {
                                      // The L makes the division one of long doubles. The program
                                      // stores a less precise third, and the follower must notice
                                      // even so small a difference.
                                      table.slot(3).polynomial.at_power(0) = 1.0L / 3;
                                    }
                                  },
                                  "slot 3 holds"},
                      FaultyBuild{"FractionNumeratorOffCentre", fraction_shown,
                                  [](Screen& screen, PolynomialTable&) {
                                    // "x + 1 + " fills eight columns and the line takes 9 to 15,
                                    // so the 2 belongs in the middle, column 12. Ten blanks put it
                                    // in column 11.
                                    if (store_question_is_up(screen)) {
                                      rewrite_row(screen, 20, std::string(10, ' ') + "2");
                                    }
                                  },
                                  "row 20 of the fraction reads \"          2\""},
                      FaultyBuild{"FractionMovedByAHalfRoundedUp", fraction_moved_by_a_half,
                                  [](Screen& screen, PolynomialTable&) {
                                    // Eight blanks start the -x in column 9, which is 8.5 rounded
                                    // up, where the program rounds down to 8.
                                    if (store_question_is_up(screen)) {
                                      rewrite_row(screen, 20, std::string(8, ' ') + "-x");
                                    }
                                  },
                                  "row 20 of the fraction reads \"        -x\""},
                      FaultyBuild{"FractionLineOneTooLong", fraction_shown,
                                  [](Screen& screen, PolynomialTable&) {
                                    // The line is two columns wider than the denominator: x - 1
                                    // has five characters, so 7 is right and 8 is one too many.
                                    if (store_question_is_up(screen)) {
                                      rewrite_row(screen, 21, "x + 1 + " + fraction_line(8));
                                    }
                                  },
                                  "row 21 of the fraction reads"},
                      FaultyBuild{"FractionLineOneTooShort", fraction_moved_by_a_half,
                                  [](Screen& screen, PolynomialTable&) {
                                    // Here the denominator x^2 + 1 has seven characters, so the
                                    // line should be 9 long and 8 falls one short.
                                    if (store_question_is_up(screen)) {
                                      rewrite_row(screen, 21, "x + " + fraction_line(8));
                                    }
                                  },
                                  "row 21 of the fraction reads"},
                      FaultyBuild{"RefusalStatesAnotherDegree",
                                  "=1\r1,2,3,4,5,6\r=2\r1,2,3,4,5\r*1\r2\rx",
                                  [](Screen& screen, PolynomialTable&) {
                                    // The factors are of degree 5 and 4, so the refusal should
                                    // speak of degree 9. Row 19 tells that the refusal is up.
                                    if (screen_row(screen, 19) ==
                                        "The maximum degree supported by Tarvesto is 8") {
                                      rewrite_row(screen, 20, "The product would be of degree 10");
                                    }
                                  },
                                  "not \"The product would be of degree 9\""},
                      FaultyBuild{"EscTakenAsEnterInTheEditor", esc_after_typing,
                                  esc_taken_as_enter(), "slot 1 holds \"5\""},
                      FaultyBuild{"LetterAnswerReadAsZero", difference_by_letters,
                                  letters_read_as_zero, "not \"3x - 2\""},
                      FaultyBuild{"EnteredCoefficientMisread", "=1\r2.5\r",
                                  [](Screen&, PolynomialTable& table) {
                                    // 2.5 is exact in binary, so comparing with == is reliable.
                                    // After the change the slot holds 2 and the condition fails.
                                    if (table.slot(1).polynomial.at_power(0) == 2.5L) {
                                      table.slot(1).polynomial.at_power(0) = 2;
                                    }
                                  },
                                  "slot 1 holds \"2\" of degree 0, not \"2.5\""},
                      FaultyBuild{"DerivativeShownWrong", std::string(cubic) + "d1\r2\r",
                                  [](Screen& screen, PolynomialTable&) {
                                    // The derivative of x^3 - 2x^2 + 3.5 is 3x^2 - 4x; the shown
                                    // row gets a wrong second coefficient.
                                    if (store_question_is_up(screen)) {
                                      rewrite_row(screen, 20, "3x^2 - 2x");
                                    }
                                  },
                                  "row 20 reads \"3x^2 - 2x\", not \"3x^2 - 4x\""},
                      FaultyBuild{"DerivativeStoredWithoutItsConstant",
                                  std::string(cubic) + "d1\r2\r",
                                  [](Screen&, PolynomialTable& table) {
                                    // The derivative 3x^2 - 4x has a constant term of 0, which
                                    // still counts towards the stored degree of 2. Only the degree
                                    // is lowered, the coefficients are left as they are.
                                    if (table.slot(2).polynomial.degree == 2) {
                                      table.slot(2).polynomial.degree = 1;
                                    }
                                  },
                                  "slot 2 holds"},
                      FaultyBuild{"CopyShowsALastDigitOff", std::string(cubic) + "c1\rx",
                                  [](Screen& screen, PolynomialTable&) {
                                    if (page_is_up(screen, "The coefficients at full precision:")) {
                                      rewrite_row(screen, 20, "1,-2,0,3.4");
                                    }
                                  },
                                  "not the list \"1,-2,0,3.5\""},
                      FaultyBuild{"CopyChangesTheTable", std::string(cubic) + "c1\rx",
                                  [](Screen& screen, PolynomialTable& table) {
                                    // The page stays correct and the table changes behind it, from
                                    // 3.5 to 3. A command that just shows a polynomial must leave
                                    // its slot as it was.
                                    if (page_is_up(screen, "The coefficients at full precision:")) {
                                      table.slot(1).polynomial.at_power(0) = 3;
                                    }
                                  },
                                  "slot 1 holds"},
                      FaultyBuild{"ValueShownWrong", std::string(cubic) + "e1\r2.5\rx",
                                  [](Screen& screen, PolynomialTable&) {
                                    // At 2.5 the terms are 15.625 - 12.5 + 3.5 = 6.625, so 6.62
                                    // has lost its last digit.
                                    if (screen_row(screen, 19).starts_with("f(2.5) = ")) {
                                      rewrite_row(screen, 19, "f(2.5) = 6.62");
                                    }
                                  },
                                  "not \"f(2.5) = 6.625\""},
                      FaultyBuild{"ValueShownWhereOutOfRange", value_out_of_range_session(),
                                  [](Screen& screen, PolynomialTable&) {
                                    // Both rows are replaced so that the page looks like that of a
                                    // successful evaluation. Row 19 then no longer matches, and
                                    // the change is made once.
                                    if (screen_row(screen, 19) == "The result is out of range") {
                                      rewrite_row(screen, 19, "k(1E+300) = 1");
                                      rewrite_row(screen, 20, "Press any key");
                                    }
                                  },
                                  "a value is shown where"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(CheckedSessionTest, FollowsEveryCommandOfTheSessionAndJudgesItsValues) {
  // Goes through run_checked_session instead of the keyboard above. The three commands of
  // sum_stored and the product of slots 1 and 3, stored into slot 4, make four.
  const CheckedSession session = run_checked_session(std::string(sum_stored) + "*1\r3\r4\r\x1b");
  for (const std::string& fault : session.faults) {
    ADD_FAILURE() << fault;
  }
  EXPECT_EQ(session.commands_checked, 4);
}

TEST(DialogueReadingTest, AnAnswerIsWhatStandsBeforeTheCursor) {
  // "11" was refused and the question asked again over it.
  Followed ignored;
  Screen screen;
  PolynomialTable table;
  // The keys stop in the middle of a question, so the loop ends in InputClosed with that question
  // still on the screen to be read. The follower's findings are of no interest here.
  FollowingKeyboard keyboard("=11\r2", screen, table, {}, ignored);
  Console console(screen, keyboard);
  EXPECT_THROW(run_command_loop(console, table), InputClosed);
  const auto prompt = find_active_prompt(screen);
  ASSERT_TRUE(prompt.has_value());
  EXPECT_EQ(prompt->command, Command::replace);
  // Reading beyond the cursor could take in what the refused 11 left in the row.
  EXPECT_EQ(prompt->answer, "2");
}

TEST(DialogueReadingTest, TheEntryLineEndsAtTheCursor) {
  Followed ignored;
  Screen screen;
  PolynomialTable table;
  // The entry ends in a lone minus sign, a number not yet finished, which must still be part of
  // the line read back.
  FollowingKeyboard keyboard("=1\r1,2.500,-", screen, table, {}, ignored);
  Console console(screen, keyboard);
  EXPECT_THROW(run_command_loop(console, table), InputClosed);
  // The editor is no question, so prompt and entry line must not be taken for each other.
  EXPECT_FALSE(find_active_prompt(screen).has_value());
  // The editor has shortened the finished 2.500 to 2.5, so what is read is the line as shown and
  // not the keys as typed.
  EXPECT_EQ(find_entry_line(screen), "1,2.5,-");
}

}  // namespace
}  // namespace tarvesto::fuzz
