// The replay tool's output is the golden format that bug reports quote.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/test_folder.h"

namespace {

// Holds one finished run of the tool. The status is the raw wait status that pclose returns, not
// an exit code, so compare it through exited_with.
struct Replay {
  int status = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps each byte as written, which the later comparisons with the original text rely
// on. A file that cannot be opened reads as an empty string.
std::string read_file(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Runs the replay tool with the arguments (each quoted for the shell, so
/// none may hold a quote) and the keys on standard input.
Replay replay(const std::string& keys, const std::vector<std::string>& arguments = {}) {
  // Files of their own per test: ctest runs the tests of this file in parallel.
  const std::string base = tarvesto::testing::test_folder() + "replay_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The unnamed stream is destroyed at the end of this statement, so the keys are flushed and the
  // file is closed before the shell opens it for reading.
  std::ofstream(base + "_keys", std::ios::binary) << keys;
  std::string command = TARVESTO_REPLAY;
  for (const std::string& argument : arguments) {
    command += " '" + argument + "'";
  }
  // The pipe carries only standard output, so standard error goes to a file of its own and the two
  // can be checked separately.
  command += " < " + base + "_keys 2> " + base + "_err";
  Replay result;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  // A read may return less than a full buffer, so only n bytes are appended; 0 ends the loop.
  for (std::size_t n = 0; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    result.out.append(buffer.data(), n);
  }
  // Waits for the command to end, so the error file is complete before the next line reads it.
  result.status = pclose(pipe);
  result.err = read_file(base + "_err");
  return result;
}

// The exit code has a meaning only if the process exited by itself, so WIFEXITED is asked first.
bool exited_with(const Replay& result, int code) {
  return WIFEXITED(result.status) && WEXITSTATUS(result.status) == code;
}

TEST(ReplayToolTest, PrintsTwentyFiveRowsAndTheCursor) {
  // F1 opens the help page and x closes it without starting a command, so the main screen of an
  // empty table is what gets printed.
  const Replay result = replay(std::string(tarvesto::keys::f1) + "x");
  EXPECT_TRUE(exited_with(result, 0)) << result.status;
  const std::string& output = result.out;
  const std::string expected_start = "Tarvesto\n\n 1.\n 2.\n";
  EXPECT_EQ(output.substr(0, expected_start.size()), expected_start);
  EXPECT_NE(output.find("\nCommands Accepted:  = [ ]\n"), std::string::npos);
  // The cursor line follows row 25 directly. On row 15 "Commands Accepted:  = [" takes 23 columns,
  // so column 24 is the blank between the brackets.
  EXPECT_NE(output.find("\nF1 - Help                              Esc - Quit\n"
                        "cursor 15 24 visible\n"),
            std::string::npos);
}

TEST(ReplayToolTest, ShowsThePlotPageInItsCells) {
  // Stores x^2 - 1 in slot 1, then opens its plot with v. The roots are -1 and 1, and the curve
  // turns at 0.
  const Replay result = replay("=1\r1,0,-1\rv1\r");
  EXPECT_TRUE(exited_with(result, 0)) << result.status;
  EXPECT_TRUE(result.out.starts_with("f(x) = x^2 - 1\n\n")) << result.out;
  EXPECT_NE(result.out.find("\u2500\u2500\u2500"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\u2584"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\nRoots: -1  1\nTurning points:  0\n"), std::string::npos)
      << result.out;
  // The 13 characters of "Press any key" start in column 1 of row 25, which leaves the cursor in
  // column 14.
  EXPECT_TRUE(result.out.ends_with("\nPress any key\ncursor 25 14 hidden\n")) << result.out;
}

TEST(ReplayToolTest, EscapeLeavesTheCursorHidden) {
  const Replay result = replay(std::string(1, tarvesto::keys::escape));
  EXPECT_TRUE(exited_with(result, 0)) << result.status;
  EXPECT_TRUE(result.out.ends_with("Esc - Quit\ncursor 15 24 hidden\n")) << result.out;
}

TEST(ReplayToolTest, HelpSaysWhatItReadsAndPrintsAndReplaysNothing) {
  for (const char* spelling : {"-h", "--help"}) {
    // Keys on the input that would be replayed if the option were ignored.
    const Replay result = replay(std::string(1, tarvesto::keys::escape), {spelling});
    EXPECT_TRUE(exited_with(result, 0)) << spelling << " " << result.status;
    EXPECT_TRUE(result.out.starts_with("Usage: tarvesto-replay [-h | --help] < KEYS\n"))
        << result.out;
    for (const char* says :
         {"standard input", "25 rows", "cursor ROW COLUMN", "byte 0", "no clipboard"}) {
      EXPECT_NE(result.out.find(says), std::string::npos) << spelling << " " << says;
    }
    // The search needs the numbers: the help text itself holds "cursor ROW COLUMN", so "cursor"
    // alone would be found even when nothing was replayed.
    EXPECT_EQ(result.out.find("cursor 15 24"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "") << spelling;
  }
}

TEST(ReplayToolTest, RunsTheCopyTheEvaluationAndTheDerivative) {
  // Coefficients run from the highest power down, so this is x^3 - 2x^2 + 3.5 in slot 1.
  const std::string cubic = "=1\r1,-2,0,3.5\r";
  const Replay copy = replay(cubic + "c1\r");
  EXPECT_NE(copy.out.find("\n1,-2,0,3.5\nx^3 - 2*x^2 + 3.5\nThis terminal takes no clipboard"),
            std::string::npos)
      << copy.out;
  // 2.5^3 - 2 * 2.5^2 + 3.5 = 15.625 - 12.5 + 3.5 = 6.625.
  const Replay value = replay(cubic + "e1\r2.5\r");
  EXPECT_NE(value.out.find("\nf(2.5) = 6.625\nPress any key\n"), std::string::npos) << value.out;
  // The answer 2 is the slot that receives the derivative, which there gets the letter g. Its zero
  // constant is not shown.
  const Replay derivative = replay(cubic + "d1\r2\r");
  EXPECT_NE(derivative.out.find("\n 2. g(x) = 3x^2 - 4x\n"), std::string::npos) << derivative.out;
}

TEST(ReplayToolTest, AnyOtherArgumentIsAnErrorNamedInOneLine) {
  // Each pair holds the arguments and the one the message must name. A valid --help does not
  // excuse a second argument. The last literal is split because a hex escape takes in each hex
  // digit that follows, so the 2 would join \x9b.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "--bogus"},
      {{"keys.txt"}, "keys.txt"},
      {{"-H"}, "-H"},
      {{"--help", "x"}, "x"},
      // Control characters are shown escaped, never sent to the terminal:
      // ESC and BEL, a C1 introducer, a byte that is not UTF-8, a backslash.
      {{"\x1b]0;pwned\a"}, "\\e]0;pwned\\x07"},
      {{"--help",
        "\xc2\x9b"
        "2J\xff\\"},
       "\\xc2\\x9b2J\\xff\\\\"}};
  for (const auto& [arguments, named] : cases) {
    // The Esc on the input would end a session normally with a printed screen, so status 2 and
    // empty output show that nothing was replayed.
    const Replay result = replay(std::string(1, tarvesto::keys::escape), arguments);
    EXPECT_TRUE(exited_with(result, 2)) << named << " " << result.status;
    EXPECT_EQ(result.out, "") << named;
    EXPECT_EQ(result.err, "tarvesto-replay: unexpected argument '" + named +
                              "' (try 'tarvesto-replay --help')\n");
  }
}

TEST(ReplayToolTest, StartsFromTheTableOfAFileAndNeverWritesIt) {
  const std::string file = tarvesto::testing::test_folder() + "replay_table.tbl";
  const std::string kept = "# two\ng 0,5\nq 1,-2,0,3.5\n";
  std::ofstream(file, std::ios::binary) << kept;
  // Puts 7 into slot 3, where it gets the free letter f, then erases slot 1 with an empty list.
  // The slots move up, so q comes first and f second.
  const Replay result = replay("=3\r7\r=1\r\r", {"--table", file});
  EXPECT_TRUE(exited_with(result, 0)) << result.status << result.err;
  EXPECT_TRUE(
      result.out.starts_with("Tarvesto\n\n 1. q(x) = x^3 - 2x^2 + 3.5\n 2. f(x) = 7\n 3.\n"))
      << result.out;
  EXPECT_EQ(read_file(file), kept);
}

TEST(ReplayToolTest, UndoesAndRedoesThroughTheHistoryOfATableFile) {
  std::string folder = ::testing::TempDir() + "replay-history-XXXXXX";
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer. The
  // folder name is usable only after this call.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string file = folder + "/t.tbl";
  // The first line is the current table; the lines after "# undo =" give the table that one undo
  // brings back, with f in front of g.
  const std::string kept = "g 0,5\n# tarvesto history 1\n# undo =\n#f 2\n#g 0,5\n";
  std::ofstream(file, std::ios::binary) << kept;
  const Replay undone = replay("u", {"--table", file});
  EXPECT_TRUE(exited_with(undone, 0)) << undone.status << undone.err;
  EXPECT_TRUE(undone.out.starts_with("Tarvesto\n\n 1. f(x) = 2\n 2. g(x) =  + 5\n 3.\n"))
      << undone.out;
  EXPECT_NE(undone.out.find("\nUndone: f(x) erased\n"), std::string::npos) << undone.out;
  // Each replay starts again from the file, so the undo has to be repeated before there is
  // anything to redo.
  const Replay redone = replay("uU", {"--table", file});
  EXPECT_TRUE(redone.out.starts_with("Tarvesto\n\n 1. g(x) =  + 5\n 2.\n")) << redone.out;
  EXPECT_NE(redone.out.find("\nRedone: f(x) erased\n"), std::string::npos) << redone.out;
  EXPECT_EQ(read_file(file), kept);
  std::ofstream(file, std::ios::binary) << "g 1\n# tarvesto history 1\n#g 2\n";
  const Replay refused = replay("u", {"--table", file});
  EXPECT_TRUE(exited_with(refused, 2)) << refused.status;
  EXPECT_EQ(refused.err, "tarvesto-replay: " + file +
                             ":3: history: a polynomial line before the first '# undo' or "
                             "'# redo' line\n");
  std::filesystem::remove_all(folder);
}

TEST(ReplayToolTest, ATableFileThatCannotBeReadIsNamedWithWhatIsWrong) {
  const std::string file = tarvesto::testing::test_folder() + "replay_bad.tbl";
  std::ofstream(file, std::ios::binary) << "f 1\nf 2\n";
  // The three paths fail at different stages: the text has a duplicate letter, the path is a
  // folder, and the last path treats a regular file as a folder, so opening it fails with the
  // system's own words.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {file, ":2: the letter f is already used on line 1"},
      {tarvesto::testing::test_folder(), ": not a regular file"},
      {file + "/x", ": cannot open: Not a directory"},
  };
  for (const auto& [path, message] : cases) {
    // No keys are given, so the message can come only from loading the table.
    const Replay result = replay("", {"--table", path});
    EXPECT_TRUE(exited_with(result, 2)) << path << " " << result.status;
    EXPECT_EQ(result.out, "") << path;
    std::string expected = "tarvesto-replay: " + path;
    expected += message + "\n";
    EXPECT_EQ(result.err, expected);
  }
  EXPECT_EQ(read_file(file), "f 1\nf 2\n");
}

}  // namespace
