// Esc decided by the terminal's answer to a status request, never by a
// timer while the terminal answers: the exchanges with a terminal written
// out byte by byte, in the order the bytes cross the line.
#include "input/key_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "input/decoded_keys.h"

namespace tarvesto {
namespace {

constexpr const char* esc = "\x1b";
constexpr const char* answer = "\x1b[0n";
constexpr const char* request = status_request.data();
/// Whether the terminal has synchronized output, then the first request.
const std::string start_questions = std::string(synchronized_output_request) + request;

/// One read from the terminal and what must be sent back after it.
struct Read {
  std::string bytes;
  std::string reply;
};

/// An exchange: the reads in order and every key that they make.
struct Exchange {
  const char* name;
  std::vector<Read> reads;
  std::vector<std::string> keys;

  friend void PrintTo(const Exchange& exchange, std::ostream* out) { *out << exchange.name; }
};

/// A terminal that has answered the request sent at start.
KeyInput answered_input() {
  KeyInput input(common_key_sequences(), true, true);
  EXPECT_EQ(input.receive(answer), "");
  EXPECT_TRUE(input.has_answered());
  return input;
}

std::vector<std::string> take_keys(KeyInput& input) {
  std::vector<std::string> keys;
  while (std::optional<std::string> key = key_text(input.take_key())) {
    keys.push_back(*key);
  }
  return keys;
}

class FenceTest : public ::testing::TestWithParam<Exchange> {};

TEST_P(FenceTest, GivesItsKeysAndAsksOnlyWhenNoAnswerIsToCome) {
  KeyInput input = answered_input();
  for (const Read& read : GetParam().reads) {
    EXPECT_EQ(input.receive(read.bytes), read.reply) << "after " << read.bytes.substr(1);
    // Held bytes wait for the answer or for more bytes: only a lost answer
    // would end the wait.
    const auto limit = input.wait_limit();
    EXPECT_TRUE(!limit || *limit == lost_answer_wait);
  }
  KeyInput replayed = answered_input();
  for (const Read& read : GetParam().reads) {
    replayed.receive(read.bytes);
  }
  EXPECT_EQ(take_keys(replayed), GetParam().keys);
}

std::string f1() { return std::string(keys::f1); }

INSTANTIATE_TEST_SUITE_P(
    Exchanges, FenceTest,
    ::testing::Values(
        Exchange{"LoneEscIsEscWhenTheAnswerComes", {{esc, request}, {answer, ""}}, {esc}},
        Exchange{"FunctionKeySplitAfterItsEsc", {{esc, request}, {"OP", ""}, {answer, ""}}, {f1()}},
        Exchange{"FunctionKeySplitInThree",
                 {{esc, request}, {"O", ""}, {"P", ""}, {answer, ""}},
                 {f1()}},
        Exchange{
            "RxvtKeySplitInItsDigits", {{"\x1b[1", request}, {"1~", ""}, {answer, ""}}, {f1()}},
        Exchange{"AltKeyInTwoReads", {{esc, request}, {"7", ""}, {answer, ""}}, {}},
        Exchange{"AltKeyWithAnIntroducer", {{esc, request}, {"[", ""}, {answer, ""}}, {}},
        Exchange{"KeyTypedAfterTheAnswer", {{esc, request}, {answer, ""}, {"7", ""}}, {esc, "7"}},
        Exchange{"EscTypedTwice", {{esc, request}, {esc, ""}, {answer, ""}}, {esc, esc}},
        Exchange{
            "EscThenASplitKey", {{esc, request}, {esc, ""}, {"OP", ""}, {answer, ""}}, {esc, f1()}},
        Exchange{"AnswerInTheSameReadAsTheEsc", {{std::string(esc) + answer, ""}}, {esc}},
        Exchange{"NewHoldAfterAKeyIsAskedAgain",
                 {{std::string("\x1bOP") + esc, request}, {answer, ""}},
                 {f1(), esc}},
        Exchange{"AnswerSplitAfterItsEsc", {{esc, request}, {esc, ""}, {"[0n", ""}}, {esc}},
        Exchange{"LongReplySplitOverReads",
                 {{"\x1b[?64;1;2;6;9;15;16;17", request}, {";18;21;22;28c", ""}, {answer, ""}},
                 {}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(KeyInputTest, TheFirstRequestGoesOutAtStart) {
  EXPECT_EQ(KeyInput(common_key_sequences(), true, true).start(), start_questions);
  EXPECT_EQ(KeyInput(common_key_sequences(), true, false).start(), "");
}

TEST(KeyInputTest, AnAnswerStillToComeFencesTheEscWithoutASecondRequest) {
  // The answer to the request sent at start is still to come when a lone
  // Esc arrives: the terminal sent the Esc before it, so when it comes the
  // Esc had nothing after it.
  KeyInput input(common_key_sequences(), true, true);
  EXPECT_EQ(input.start(), start_questions);
  EXPECT_EQ(input.receive(esc), "");
  EXPECT_EQ(input.wait_limit(), unanswered_wait);  // it has never answered yet
  EXPECT_EQ(input.receive(answer), "");
  EXPECT_EQ(take_keys(input), std::vector<std::string>{esc});
  EXPECT_FALSE(input.wait_limit().has_value());
}

TEST(KeyInputTest, AnAnswerArrivingInPiecesAsksForNoFurtherAnswer) {
  // Were each piece a new question, a slow line would ask for ever.
  KeyInput input(common_key_sequences(), true, true);
  EXPECT_EQ(input.start(), start_questions);
  EXPECT_EQ(input.receive("\x1b"), "");
  EXPECT_EQ(input.receive("[0"), "");
  EXPECT_EQ(input.receive("n"), "");
  EXPECT_TRUE(input.has_answered());
  EXPECT_TRUE(take_keys(input).empty());
  EXPECT_FALSE(input.wait_limit().has_value());
}

TEST(KeyInputTest, ALostAnswerEndsTheWaitAndTheNextEscAsksAgain) {
  KeyInput input = answered_input();
  EXPECT_EQ(input.receive(esc), request);
  EXPECT_EQ(input.wait_limit(), lost_answer_wait);
  input.wait_expired();
  EXPECT_EQ(take_keys(input), std::vector<std::string>{esc});
  EXPECT_EQ(input.receive(esc), request);
  EXPECT_EQ(input.receive(answer), "");
  EXPECT_EQ(take_keys(input), std::vector<std::string>{esc});
}

TEST(KeyInputTest, ATerminalThatNeverAnsweredDecidesAfterTheWait) {
  for (const bool ask : {true, false}) {
    KeyInput input(common_key_sequences(), true, ask);
    EXPECT_EQ(input.receive(esc), ask ? request : "");
    EXPECT_EQ(input.wait_limit(), unanswered_wait);
    EXPECT_FALSE(key_text(input.take_key()).has_value());
    input.wait_expired();
    EXPECT_EQ(take_keys(input), std::vector<std::string>{esc});
    EXPECT_FALSE(input.wait_limit().has_value());
  }
}

TEST(KeyInputTest, NothingHeldNeverAsksAndWaitsForEver) {
  KeyInput input = answered_input();
  EXPECT_EQ(input.receive("12\x1bOP\r"), "");
  EXPECT_FALSE(input.wait_limit().has_value());
  EXPECT_EQ(take_keys(input), (std::vector<std::string>{"1", "2", f1(), "\r"}));
}

TEST(KeyInputTest, TheDeadlineCountsFromTheLastByteThatCame) {
  const KeyClock::time_point start{std::chrono::seconds(100)};
  KeyInput input(common_key_sequences(), true, true);
  EXPECT_FALSE(input.deadline().has_value());
  input.receive(esc, start);
  EXPECT_EQ(input.deadline(), start + unanswered_wait);
  EXPECT_EQ(input.deadline(), start + unanswered_wait);  // asking again moves nothing
  input.receive("[1", start + std::chrono::milliseconds(400));
  EXPECT_EQ(input.deadline(), start + std::chrono::milliseconds(400) + unanswered_wait);
  input.receive("~", start + std::chrono::milliseconds(500));
  EXPECT_FALSE(input.deadline().has_value());
}

TEST(KeyInputTest, AnAnswerIsOwedUntilItComesButNeverWaitedForTwice) {
  KeyInput input = answered_input();
  EXPECT_EQ(input.answers_owed(), 0);
  EXPECT_EQ(input.receive(esc), request);
  EXPECT_EQ(input.answers_owed(), 1);
  input.stop_asking();
  EXPECT_EQ(input.receive(esc), "");  // about to give the terminal back: nothing is asked
  EXPECT_EQ(input.receive(answer), "");
  EXPECT_EQ(input.answers_owed(), 0);
  EXPECT_EQ(take_keys(input), (std::vector<std::string>{esc, esc}));
  input.resume_asking();
  EXPECT_EQ(input.receive(esc), request);
  // The fallback decides the Esc: its answer is lost, and the end of the
  // program does not wait for it a second time.
  input.wait_expired();
  EXPECT_EQ(take_keys(input), std::vector<std::string>{esc});
  EXPECT_EQ(input.answers_owed(), 0);
  EXPECT_EQ(input.receive(answer), "");  // a late one is a reply, no key
  EXPECT_EQ(input.answers_owed(), 0);
  EXPECT_TRUE(take_keys(input).empty());
}

TEST(KeyInputTest, APasteWhoseEndNeverComesIsSettledUnendedAfterItsOwnWait) {
  const KeyClock::time_point start{std::chrono::seconds(100)};
  KeyInput input = answered_input();
  EXPECT_EQ(input.receive(esc, start), request);
  // The paste behind the Esc proves it typed; the answer is still owed.
  EXPECT_EQ(input.receive("\x1b[200~12", start), "");
  EXPECT_EQ(input.deadline(), start + paste_wait);
  input.receive("3", start + std::chrono::milliseconds(100));
  EXPECT_EQ(input.deadline(), start + std::chrono::milliseconds(100) + paste_wait);
  input.wait_expired();
  EXPECT_EQ(take_keys(input), (std::vector<std::string>{esc, "unended:123"}));
  // The paste's wait decided no answer: the one asked for is still owed.
  EXPECT_EQ(input.answers_owed(), 1);
  EXPECT_EQ(input.receive("4"), "");
  EXPECT_EQ(take_keys(input), std::vector<std::string>{"4"});
  EXPECT_FALSE(input.deadline().has_value());
}

TEST(KeyInputTest, ATerminalThatNeverAnsweredOwesNothingOnceAWaitRanOut) {
  KeyInput input(common_key_sequences(), true, true);
  input.start();
  EXPECT_EQ(input.answers_owed(), 1);
  EXPECT_EQ(input.receive(esc), "");
  input.wait_expired();
  EXPECT_EQ(input.answers_owed(), 0);
  EXPECT_EQ(input.answer_bound(), unanswered_wait);
}

TEST(KeyInputTest, SynchronizedOutputIsToldByItsReportOrByTheStatusAnswerAfterIt) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"\x1b[?2026;1$y\x1b[0n", true},
      {"\x1b[?2026;2$y\x1b[0n", true},
      {"\x1b[?2026;0$y\x1b[0n", false},
      {"\x1b[?2026;4$y\x1b[0n", false},
      {"\x1b[0n", false},
      {"\xc2\x9b?2026;2$y\xc2\x9b"
       "0n",
       true},
  };
  for (const auto& [answers, supported] : cases) {
    KeyInput input(common_key_sequences(), true, true);
    input.start();
    EXPECT_FALSE(input.synchronized_output().has_value());
    for (const char byte : answers) {
      input.receive(std::string(1, byte));  // in any pieces
    }
    EXPECT_EQ(input.synchronized_output(), supported) << answers.substr(1);
    EXPECT_TRUE(take_keys(input).empty());
    EXPECT_EQ(input.answers_owed(), 0);
  }
  EXPECT_EQ(KeyInput(common_key_sequences(), true, false).synchronized_output(), false);
}

TEST(KeyInputTest, APasteAsLongAsIsKeptArrivesWholeHoweverItIsRead) {
  std::string text;
  for (int n = 0; text.size() < 60000; ++n) {
    text += std::to_string(n % 1000) + (n % 7 == 0 ? "\r" : ",");
  }
  const std::string bytes = "\x1b[200~" + text + "\x1b[201~7";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}, bytes.size()}) {
    KeyInput input(common_key_sequences(), true, true);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      input.receive(std::string_view(bytes).substr(at, piece));
    }
    EXPECT_EQ(key_text(input.take_key()), "paste:" + text)
        << "read " << piece << " bytes at a time";
    EXPECT_EQ(key_text(input.take_key()), "7");
  }
}

}  // namespace
}  // namespace tarvesto
