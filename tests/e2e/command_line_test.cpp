// The program outside a terminal and with arguments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Starts the program as a child process with its output and error captured through pipes, then
// checks the exit code and the exact text of each stream. Each test hands its arguments to run,
// which forks, drains both pipes with read_all and only then reaps the child; exited_with decodes
// the raw wait status. The tests share no state, so each run starts a fresh process.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Takes over the descriptor and closes it. The loop stops at end of file (0) and at a read error
// (-1) alike, keeping what came before.
std::string read_all(int descriptor) {
  std::string text;
  std::array<char, 4096> buffer{};
  for (ssize_t count = 0; (count = read(descriptor, buffer.data(), buffer.size())) > 0;) {
    text.append(buffer.data(), static_cast<std::size_t>(count));
  }
  close(descriptor);
  return text;
}

/// Runs tarvesto with the arguments, standard output and error into pipes
/// and standard input from the given descriptor (a pipe when -1).
Outcome run(std::vector<std::string> arguments, int input = -1) {
  // The program's path becomes both argv[0] and the file that execv runs, with no PATH search.
  arguments.insert(arguments.begin(), TARVESTO_PROGRAM);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) {
    // These pointers reach into the strings of arguments, which must not change or go away before
    // execv.
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  std::array<int, 2> in{};
  std::array<int, 2> out{};
  std::array<int, 2> err{};
  EXPECT_EQ(pipe(in.data()), 0);
  EXPECT_EQ(pipe(out.data()), 0);
  EXPECT_EQ(pipe(err.data()), 0);
  const pid_t child = fork();
  if (child == 0) {
    // A descriptor passed in stays the caller's to close.
    dup2(input >= 0 ? input : in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only if execv failed. _exit keeps the forked copy of the test program from running
    // its exit handlers or flushing inherited buffers, and no test expects 127.
    _exit(127);
  }
  close(in[0]);
  close(in[1]);
  // While the parent held a write end, read_all would never see end of file.
  close(out[1]);
  close(err[1]);
  Outcome outcome;
  outcome.out = read_all(out[0]);
  outcome.err = read_all(err[0]);
  // Waiting comes after reading, since a child blocked on a full pipe would never exit.
  waitpid(child, &outcome.status, 0);
  return outcome;
}

// False for a child killed by a signal. Failure messages print the raw status, where exit code 2
// shows as 512.
bool exited_with(const Outcome& outcome, int code) {
  return WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == code;
}

TEST(CommandLineTest, RefusesToRunWhenInputOrOutputIsNoTerminal) {
  const std::string message = "tarvesto: standard input and output must be a terminal\n";
  const Outcome piped = run({});
  EXPECT_TRUE(exited_with(piped, 1)) << piped.status;
  EXPECT_EQ(piped.err, message);
  EXPECT_EQ(piped.out, "");

  // Input from a terminal is not enough: the screen goes to standard output.
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const Outcome output_piped = run({}, slave);
  close(slave);
  close(master);
  EXPECT_TRUE(exited_with(output_piped, 1)) << output_piped.status;
  EXPECT_EQ(output_piped.err, message);
  EXPECT_EQ(output_piped.out, "");
}

TEST(CommandLineTest, HelpPrintsTheUsageAndTheKeysForBothSpellings) {
  for (const char* spelling : {"-h", "--help"}) {
    const Outcome help = run({spelling});
    // Output is a pipe here, so success also shows that help needs no terminal.
    EXPECT_TRUE(exited_with(help, 0)) << spelling << " " << help.status;
    EXPECT_TRUE(help.out.starts_with("Usage: tarvesto [FILE | -h | --help | --version]\n"))
        << help.out;
    for (const char* key : {"F1", "Esc", "+ - * /", "=", "  c        copy a polynomial",
                            "  e        evaluate a polynomial", "  d        differentiate"}) {
      EXPECT_NE(help.out.find(key), std::string::npos) << spelling << " " << key;
    }
    // The least size that works, not the screen's own 80x25.
    EXPECT_NE(help.out.find("least 80 columns and 24 rows (80x24"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("80x25"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "") << spelling;
  }
}

TEST(CommandLineTest, VersionPrintsTheVersion) {
  const Outcome version = run({"--version"});
  EXPECT_TRUE(exited_with(version, 0)) << version.status;
  EXPECT_EQ(version.out, std::string("tarvesto ") + TARVESTO_VERSION + "\n");
  EXPECT_EQ(version.err, "");
}

TEST(CommandLineTest, AnyOtherArgumentIsNamedInOneLineWithAHint) {
  // Each case pairs the arguments with the one to be named. Of two, it is the second, even if
  // valid alone: "-h --version" names --version and exits with 2.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "--bogus"},
      {{"-"}, "-"},
      {{"x", "y"}, "y"},
      {{"x", "--help"}, "--help"},
      {{"-H"}, "-H"},
      {{"--help", "extra"}, "extra"},
      {{"-h", "--version"}, "--version"},
      {{"--version", "-h"}, "-h"}};
  for (const auto& [arguments, named] : cases) {
    const Outcome outcome = run(arguments);
    EXPECT_TRUE(exited_with(outcome, 2)) << named << " " << outcome.status;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "tarvesto: unexpected argument '" + named + "' (try 'tarvesto --help')\n");
  }
}

TEST(CommandLineTest, AnArgumentIsNamedWithItsControlCharactersEscaped) {
  // ESC must come out as \e, BEL as \x07 and a backslash doubled, so no raw control byte reaches
  // the terminal.
  const Outcome outcome = run({"-\x1b[2J\x1b]0;pwned\a\\"});
  EXPECT_TRUE(exited_with(outcome, 2)) << outcome.status;
  EXPECT_EQ(
      outcome.err,
      "tarvesto: unexpected argument '-\\e[2J\\e]0;pwned\\x07\\\\' (try 'tarvesto --help')\n");
}

}  // namespace
