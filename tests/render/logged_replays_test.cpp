// The end-to-end sessions' input turned into the program's keys as the
// program itself would read them, and the sessions left out or dropped.
#include "logged_replays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "input/decoded_keys.h"

namespace tarvesto::verification {
namespace {

using namespace std::chrono_literals;
using testing::LoggedInput;
using testing::TerminalRun;

// One row of the decoding table: the timed writes into the terminal, and the keys that must come
// out of them. Case by case the times matter as much as the bytes.
struct DecodingCase {
  const char* name;
  std::vector<LoggedInput> input;
  std::vector<std::string> keys;
  std::vector<int> ignored_signals{};
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a parameter
// instead of its raw bytes.
void PrintTo(const DecodingCase& the_case, std::ostream* out) { *out << the_case.name; }

// The values go in by position, so a change to the order of TerminalRun's fields must be followed
// here.
TerminalRun run_of(const DecodingCase& the_case) {
  return {"xterm-256color", "C.UTF-8", 25, 80, true, {}, the_case.ignored_signals, the_case.input};
}

// Every input must have a key text, as the result is dereferenced without a check.
std::vector<std::string> texts(const Inputs& inputs) {
  std::vector<std::string> keys;
  for (const KeyboardInput& input : inputs) {
    keys.push_back(*key_text(input));
  }
  return keys;
}

class DecodedInputsTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(DecodedInputsTest, AreTheKeysTheProgramReads) {
  ReplayCount count;
  const std::optional<Inputs> inputs = decoded_inputs(run_of(GetParam()), count);
  // Stops the test here when the session was left out, before the optional is dereferenced below.
  ASSERT_TRUE(inputs.has_value());
  EXPECT_EQ(texts(*inputs), GetParam().keys);
}

// Built from two characters because a literal "\0H" would end at its NUL and give an empty string.
const std::string up{'\0', 'H'};

// Esc followed by "[A" 5 s later gives three keys, while a sequence cut after "[" and finished 1
// ms later is still one. Literals such as "1\x03" "2" are split because a hex escape takes in
// every hex digit after it, so "\x032" would be one character. The row names become test names and
// must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Writes, DecodedInputsTest,
    ::testing::Values(
        DecodingCase{"SequenceInOneWrite", {{1ms, "=\x1b[A"}}, {"=", up}},
        DecodingCase{"SequenceSplitBeforeTheAnswer", {{1ms, "\x1b["}, {2ms, "A"}}, {up}},
        DecodingCase{"EscFencedByTheStatusAnswer", {{1ms, "\x1b"}, {2ms, "\x1b[0n"}}, {"\x1b"}},
        DecodingCase{
            "EscDecidedWhenTheWaitRanOut", {{1ms, "\x1b"}, {5s, "[A"}}, {"\x1b", "[", "A"}},
        DecodingCase{"EscAtTheEndDecided", {{1ms, "1\x1b"}}, {"1", "\x1b"}},
        DecodingCase{"Paste", {{1ms, "\x1b[200~1,2\x1b[201~\r"}}, {"paste:1,2", "\r"}},
        DecodingCase{"CtrlZNeverReachesTheProgram", {{1ms, "1\x1a"}, {2ms, "2"}}, {"1", "2"}},
        DecodingCase{"CtrlCEndsTheSession",
                     {{1ms,
                       "1\x03"
                       "2"},
                      {2ms, "3"}},
                     {"1"}},
        DecodingCase{"CtrlBackslashEndsTheSession",
                     {{1ms,
                       "1\x1c"
                       "2"}},
                     {"1"}},
        DecodingCase{"CtrlCIgnored",
                     {{1ms,
                       "1\x03"
                       "2"}},
                     {"1", "2"},
                     {SIGINT}}),
    [](const ::testing::TestParamInfo<DecodingCase>& param_info) { return param_info.param.name; });

// Overwrites whatever input the run had, so the sessions below differ only in their other fields.
testing::LoggedSession terminal_session(TerminalRun run) {
  run.input = {{1ms, "=1\r"}};
  return {"Suite.Test", std::nullopt, std::move(run)};
}

TEST(ReplayOfTest, LeavesOutWhatTheInMemoryConsoleCannotReplay) {
  ReplayCount count;
  // Each copy below changes one field of this run, so each counter that rises points to one cause.
  const TerminalRun plain{"xterm", "C", 25, 80, true, {}, {}, {}};
  TerminalRun other = plain;
  other.tarvesto = false;
  TerminalRun unknown = plain;
  unknown.term = "no-such-terminal";
  TerminalRun version = plain;
  version.arguments = {"--version"};
  TerminalRun on_file = plain;
  on_file.arguments = {"table.txt"};
  EXPECT_FALSE(replay_of(terminal_session(other), count));
  EXPECT_FALSE(replay_of(terminal_session(unknown), count));
  EXPECT_FALSE(replay_of(terminal_session(version), count));
  const std::optional<Replay> replayed = replay_of(terminal_session(on_file), count);
  ASSERT_TRUE(replayed.has_value());
  EXPECT_EQ(texts(replayed->inputs), (std::vector<std::string>{"=", "1", "\r"}));
  EXPECT_EQ(replayed->table_text, "");
  // All four sessions count as logged, the three left out included.
  EXPECT_EQ(std::tie(count.terminal_sessions, count.other_programs, count.unknown_terminal_types,
                     count.help_or_version),
            std::make_tuple(4U, 1U, 1U, 1U));
}

Replay scripted(const std::string& name, const std::string& keys, const std::string& table = "") {
  return {name, table, std::nullopt, inputs_of_script(keys)};
}

// "=1" begins "=1\r2\r" and one of the two equal sessions goes, which makes two repeats. The "=1"
// on another table stays because its start differs, and "=2" because its second key does.
TEST(WithoutRepeatsTest, DropsTheSessionsThatRepeatOrBeginAnotherFromTheSameStart) {
  ReplayCount count;
  const std::vector<Replay> kept = without_repeats(
      {scripted("begins", "=1"), scripted("longest", "=1\r2\r"), scripted("again", "=1\r2\r"),
       scripted("other table", "=1", "f 1\n"), scripted("differs", "=2")},
      count);
  std::vector<std::string> names(kept.size());
  std::transform(kept.begin(), kept.end(), names.begin(),
                 [](const Replay& replay) { return replay.name; });
  // Sorted so that the test doesn't depend on the order in which the replays come back.
  std::sort(names.begin(), names.end());
  // Of the two alike, either one stays.
  const auto alike = std::find_if(names.begin(), names.end(), [](const std::string& name) {
    return name == "again" || name == "longest";
  });
  ASSERT_NE(alike, names.end());
  std::vector<std::string> wanted = {*alike, "differs", "other table"};
  // The survivor's name decides its place: "again" sorts before "differs", "longest" after it.
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(names, wanted);
  EXPECT_EQ(count.repeats, 2U);
}

}  // namespace
}  // namespace tarvesto::verification
