// The real program with a table file: kept from run to run, one writer,
// bad files refused untouched, a save that fails and recovers, and kill -9
// at any instant of a save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/pty_session.h"
#include "e2e/screens.h"
#include "e2e/table_files.h"
#include "poly/saved_text.h"
#include "poly/table_text.h"

namespace tarvesto::e2e {
namespace {

namespace fs = std::filesystem;

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class TableFileTest : public OwnFolderTest {
 protected:
  TableFileTest() : OwnFolderTest("tarvesto-table-") {}
};

/// The title row of file mode: the name ends in column 80.
std::string title(const std::string& name) {
  return "Tarvesto" + std::string(80 - 8 - name.size(), ' ') + name;
}

/// Waits until the main screen of file mode stands whole, row 13 as given.
bool wait_for_file_screen(PtySession& session, const std::string& name,
                          std::string_view accepted = "= ", std::string_view row_13 = "") {
  const int bracket_column = static_cast<int>(commands_row(accepted).size()) - 1;
  return session.wait_until([&] {
    return session.row(1) == title(name) && session.row(13) == row_13 &&
           session.row(15) == commands_row(accepted) && session.row(25) == legend &&
           session.cursor_row() == 15 && session.cursor_column() == bracket_column;
  });
}

struct Outcome {
  int status = -1;
  std::string err;
};

/// Runs tarvesto with the arguments, no terminal, standard error read.
Outcome run_without_terminal(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {TARVESTO_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  std::array<int, 2> err{};
  EXPECT_EQ(pipe(err.data()), 0);
  const pid_t child = fork();
  if (child == 0) {
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(err[1]);
  Outcome outcome;
  std::array<char, 4096> buffer{};
  for (ssize_t count = 0; (count = read(err[0], buffer.data(), buffer.size())) > 0;) {
    outcome.err.append(buffer.data(), static_cast<std::size_t>(count));
  }
  close(err[0]);
  waitpid(child, &outcome.status, 0);
  return outcome;
}

bool exited_with_code(int status, int code) {
  return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

TEST_F(TableFileTest, KeepsTheTableFromOneRunToTheNextAndMakesNoFileUntilAChange) {
  const std::string file = path("t.tbl");
  {
    PtySession untouched(on_file(file));
    ASSERT_TRUE(wait_for_file_screen(untouched, file)) << untouched.screen_text();
    untouched.send("\x1b");
    ASSERT_TRUE(untouched.wait_for_exit().has_value());
  }
  EXPECT_FALSE(fs::exists(file));
  {
    PtySession first(on_file(file));
    ASSERT_TRUE(wait_for_file_screen(first, file)) << first.screen_text();
    first.send("=1\r1,-2,0,3.5\r=2\r0,5\r");
    ASSERT_TRUE(first.wait_until([&] { return first.row(4).starts_with(" 2. g(x) = "); }) &&
                wait_for_file_screen(first, file, "= + - * / "))
        << first.screen_text();
    // Saved right after the screen was shown, while the program still runs,
    // with the history of the two changes after the table.
    EXPECT_TRUE(wait_for_bytes(
        first, file,
        "f 1,-2,0,3.5\ng 0,5\n# tarvesto history 1\n# undo =\n# undo =\n#f 1,-2,0,3.5\n"))
        << read_bytes(file);
    first.send("=1\r\r");  // erasing f moves g up, under its own letter
    ASSERT_TRUE(first.wait_until([&] { return first.row(4) == " 2."; }) &&
                wait_for_file_screen(first, file, "= + - * / "))
        << first.screen_text();
    first.send("\x1b");
    ASSERT_TRUE(first.wait_for_exit().has_value());
  }
  EXPECT_EQ(table_part(file), "g 0,5\n");
  PtySession second(on_file(file));
  ASSERT_TRUE(wait_for_file_screen(second, file, "= + - * / ")) << second.screen_text();
  EXPECT_TRUE(second.row(3).starts_with(" 1. g(x) = ")) << second.row(3);
  second.send("=2\r7\r");
  ASSERT_TRUE(second.wait_until([&] { return second.row(4) == " 2. f(x) = 7"; }))
      << second.screen_text();
}

TEST_F(TableFileTest, ASaveKeepsThePermissionsAndReplacesTheTargetOfALink) {
  const std::string target = path("target.tbl");
  const std::string link = path("link.tbl");
  write_bytes(target, "# by hand\nq 2\n");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  fs::create_symlink("target.tbl", link);
  PtySession session(on_file(link));
  ASSERT_TRUE(wait_for_file_screen(session, link, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(read_bytes(target), "# by hand\nq 2\n");  // no change, no save
  session.send("=2\r3\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(4) == " 2. f(x) = 3"; }) &&
              wait_for_file_screen(session, link, "= + - * / "))
      << session.screen_text();
  EXPECT_TRUE(wait_for_table(session, target, "q 2\nf 3\n")) << read_bytes(target);
  EXPECT_TRUE(fs::is_symlink(link));
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640U);
  // Nothing is left beside it once the program ends (until then the
  // replaced file waits beside it, in case a program wrote into it).
  session.send("\x1b");
  ASSERT_TRUE(session.wait_for_exit().has_value());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(TableFileTest, ASecondTarvestoOnTheFileNamesTheFirstAndExitsWithStatusOne) {
  const std::string file = path("t.tbl");
  PtySession first(on_file(file));
  ASSERT_TRUE(wait_for_file_screen(first, file)) << first.screen_text();
  const std::string refusal = "tarvesto: " + file + " is open in another tarvesto (pid " +
                              std::to_string(first.pid()) + ")\n";
  const Outcome on_the_new_file = run_without_terminal({file});
  EXPECT_TRUE(exited_with_code(on_the_new_file.status, 1)) << on_the_new_file.status;
  EXPECT_EQ(on_the_new_file.err, refusal);
  // A save replaces the file: the lock goes with it to the new one.
  first.send("=1\r4\r");
  ASSERT_TRUE(first.wait_until([&] { return first.row(3) == " 1. f(x) = 4"; }) &&
              wait_for_file_screen(first, file, "= + - * / ") &&
              wait_for_table(first, file, "f 4\n"))
      << first.screen_text();
  const Outcome after_a_save = run_without_terminal({file});
  EXPECT_TRUE(exited_with_code(after_a_save.status, 1)) << after_a_save.status;
  EXPECT_EQ(after_a_save.err, refusal);
  PtySession in_a_terminal(on_file(file));
  const std::optional<int> status = in_a_terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with_code(*status, 1)) << *status;
  EXPECT_EQ(table_part(file), "f 4\n");
  // The lock goes with its holder.
  first.send_signal(SIGKILL);
  ASSERT_TRUE(first.wait_for_exit().has_value());
  PtySession next(on_file(file));
  EXPECT_TRUE(wait_for_file_screen(next, file, "= + - * / ")) << next.screen_text();
}

struct BadFile {
  std::string name;
  std::string bytes;
  std::string message;
};

TEST_F(TableFileTest, ABadFileIsRefusedWithWhereAndWhatAndLeftAsItWas) {
  const std::vector<BadFile> cases = {
      {"letter.tbl", "f 1\n\ni 2\n",
       ":3: a polynomial line starts with one of the letters f g h j k l m n p q"},
      {"twice.tbl", "f 1\ng 2\nf 3\n", ":3: the letter f is already used on line 1"},
      {"ten.tbl", "# ten\nf 0,1,2,3,4,5,6,7,8,9\n",
       ":2: more than nine coefficients (the degree is at most 8)"},
      {"blank.tbl", "f\t1\n", ":1: the letter is followed by one blank, then the coefficients"},
      {"inf.tbl", "f 1,inf\n", ":1: coefficient 2, 'inf', is not a finite number"},
      {"nan.tbl", "f nan\n", ":1: coefficient 1, 'nan', is not a finite number"},
      {"range.tbl", "f 1e5000\n", ":1: coefficient 1, '1e5000', is out of range"},
      {"typed.tbl", "f 1,-\n", ":1: coefficient 2, '-', is not a number"},
      {"escape.tbl", "f \x1b]0;x\x07\n", ":1: coefficient 1, '\\e]0;x\\x07', is not a number"},
      {"utf8.tbl", "f 1\n# caf\xe9\n", ":2: invalid UTF-8"},
      {"big.tbl", "f 1\n#" + std::string(table_text_limit, ' ') + "\n", ": larger than 1 MiB"},
      {"history.tbl", "f 1\n# tarvesto history 1\n# undo =\n#f 1,y\n",
       ":4: history: coefficient 2, 'y', is not a number"},
      {"name\x1b[2J.tbl", "q\n", ":1: the letter is followed by one blank, then the coefficients"},
  };
  for (const BadFile& c : cases) {
    const std::string file = path(c.name);
    write_bytes(file, c.bytes);
    const Outcome outcome = run_without_terminal({file});
    EXPECT_TRUE(exited_with_code(outcome.status, 2)) << c.name << " " << outcome.status;
    const std::string shown = c.name == "name\x1b[2J.tbl" ? path("name\\e[2J.tbl") : file;
    EXPECT_EQ(outcome.err, "tarvesto: " + shown + c.message + "\n") << c.name;
    EXPECT_EQ(read_bytes(file), c.bytes) << c.name;
  }
}

TEST_F(TableFileTest, WhatIsNoReadableFileIsRefusedAndLeftAlone) {
  const std::string folder = path("folder.tbl");
  fs::create_directory(folder);
  const std::string fifo = path("fifo.tbl");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string plain = path("plain");
  write_bytes(plain, "f 1\n");
  std::vector<std::pair<std::string, std::string>> cases = {
      {folder, ": cannot open: Is a directory"},
      {fifo, ": not a regular file"},
      {plain + "/t.tbl", ": cannot open: Not a directory"},
      {path("missing/t.tbl"), ": cannot create: No such file or directory"},
  };
  const std::string locked = path("locked.tbl");
  write_bytes(locked, "f 1\n");
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  if (geteuid() != 0) {  // permissions do not hold back the superuser
    cases.emplace_back(locked, ": cannot open: Permission denied");
  }
  for (const auto& [file, message] : cases) {
    const Outcome outcome = run_without_terminal({file});
    EXPECT_TRUE(exited_with_code(outcome.status, 2)) << file << " " << outcome.status;
    std::string expected = "tarvesto: " + file;
    expected += message + "\n";
    EXPECT_EQ(outcome.err, expected);
  }
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(read_bytes(plain), "f 1\n");
  EXPECT_FALSE(fs::exists(path("missing")));
}

/// The program on a file in a folder of its own, made here.
SessionOptions on_file_in(const std::string& folder) {
  fs::create_directory(folder);
  return on_file(folder + "/t.tbl");
}

/// Stores the first list (saved), removes the file's folder, stores the
/// second: its save fails, and the screen says why.
bool save_fails_once_the_folder_is_gone(PtySession& session, const std::string& folder,
                                        const std::string& first, const std::string& second) {
  const std::string file = folder + "/t.tbl";
  if (!wait_for_file_screen(session, file)) {
    return false;
  }
  session.send("=1\r" + first + "\r");
  if (!wait_for_file_screen(session, file, "= + - * / ") ||
      !wait_for_table(session, file, "f " + first + "\n")) {
    return false;
  }
  fs::remove_all(folder);
  session.send("=2\r" + second + "\r");
  return wait_for_file_screen(session, file, "= + - * / ",
                              "Not saved: cannot create a new file: No such file or directory");
}

TEST_F(TableFileTest, ASaveIntoARemovedFolderShowsNotSavedUntilTheFolderIsBack) {
  const std::string inner = path("inner");
  const std::string file = inner + "/t.tbl";
  PtySession session(on_file_in(inner));
  ASSERT_TRUE(save_fails_once_the_folder_is_gone(session, inner, "1", "2"))
      << session.screen_text();
  EXPECT_EQ(session.row(4), " 2. g(x) = 2");
  fs::create_directory(inner);
  session.send("=3\r3\r");
  ASSERT_TRUE(session.wait_until([&] {
    return session.row(5) == " 3. h(x) = 3";
  }) && wait_for_file_screen(session, file, "= + - * / ",
                             "t.tbl was removed outside Tarvesto: the table is saved in it anew"))
      << session.screen_text();
  EXPECT_TRUE(wait_for_table(session, file, "f 1\ng 2\nh 3\n")) << read_bytes(file);
}

TEST_F(TableFileTest, EscWithATableNotSavedWritesTheTableOutAndFails) {
  const std::string inner = path("inner");
  const std::string file = inner + "/t.tbl";
  PtySession session(on_file_in(inner));
  ASSERT_TRUE(save_fails_once_the_folder_is_gone(session, inner, "1,-2", "2.5"))
      << session.screen_text();
  session.send("\x1b");
  const std::optional<int> status = session.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(exited_with_code(*status, 1)) << *status;
  const std::string& output = session.output();
  EXPECT_NE(output.find(file + ": not saved: cannot create a new file: No such file or directory"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("the table, as its file would hold it:\r\nf 1,-2\r\ng 2.5\r\n"),
            std::string::npos)
      << output;
}

TEST_F(TableFileTest, AFileSizeLimitFailsASaveAndEndsNothing) {
  const std::string file = path("t.tbl");
  PtySession session(on_file(file));
  ASSERT_TRUE(wait_for_file_screen(session, file)) << session.screen_text();
  session.send("=1\r1\r");
  ASSERT_TRUE(wait_for_file_screen(session, file, "= + - * / ") &&
              wait_for_table(session, file, "f 1\n"))
      << session.screen_text();
  rlimit limit{};
  ASSERT_EQ(prlimit(session.pid(), RLIMIT_FSIZE, nullptr, &limit), 0);
  const rlimit small{4, limit.rlim_max};  // "f 1\n" fits, nothing longer
  ASSERT_EQ(prlimit(session.pid(), RLIMIT_FSIZE, &small, nullptr), 0);
  session.send("=2\r2\r");
  ASSERT_TRUE(
      wait_for_file_screen(session, file, "= + - * / ", "Not saved: cannot write: File too large"))
      << session.screen_text();
  EXPECT_EQ(table_part(file), "f 1\n");
  ASSERT_EQ(prlimit(session.pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
  session.send("=3\r3\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(5) == " 3. h(x) = 3"; }) &&
              wait_for_file_screen(session, file, "= + - * / "))
      << session.screen_text();
  EXPECT_TRUE(wait_for_table(session, file, "f 1\ng 2\nh 3\n")) << read_bytes(file);
}

/// A small file system of this test's own, seen by no other process, or
/// nothing where mounting is not allowed.
std::optional<std::string> mount_small_file_system(const std::string& folder) {
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::nullopt;
  }
  const std::string point = folder + "/small";
  fs::create_directory(point);
  if (mount("tarvesto-test", point.c_str(), "tmpfs", 0, "size=64k") != 0) {
    return std::nullopt;
  }
  return point;
}

/// Writes a file until the file system is full.
void fill(const std::string& file) {
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string block(4096, 'x');
  while (write(descriptor, block.data(), block.size()) > 0) {
  }
  close(descriptor);
}

TEST_F(TableFileTest, AFullOrReadOnlyDiskShowsNotSavedAndAChangeAfterItsRepairSaves) {
  const std::optional<std::string> small = mount_small_file_system(folder_);
  if (!small) {
    GTEST_SKIP() << "mounting a tmpfs is not allowed here: " << std::strerror(errno);
  }
  const std::string file = *small + "/t.tbl";
  PtySession session(on_file(file));
  ASSERT_TRUE(wait_for_file_screen(session, file)) << session.screen_text();
  session.send("=1\r1\r");
  ASSERT_TRUE(wait_for_file_screen(session, file, "= + - * / ") &&
              wait_for_table(session, file, "f 1\n"))
      << session.screen_text();
  fill(*small + "/filler");
  session.send("=2\r2\r");
  ASSERT_TRUE(wait_for_file_screen(session, file, "= + - * / ",
                                   "Not saved: cannot write: No space left on device"))
      << session.screen_text();
  session.send("=3\r3\r");  // every change tries again
  ASSERT_TRUE(session.wait_until([&] { return session.row(5) == " 3. h(x) = 3"; }) &&
              wait_for_file_screen(session, file, "= + - * / ",
                                   "Not saved: cannot write: No space left on device"))
      << session.screen_text();
  EXPECT_EQ(table_part(file), "f 1\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(*small), fs::directory_iterator()), 2);
  fs::remove(*small + "/filler");
  session.send("=4\r4\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(6) == " 4. j(x) = 4"; }) &&
              wait_for_file_screen(session, file, "= + - * / "))
      << session.screen_text();
  EXPECT_TRUE(wait_for_table(session, file, "f 1\ng 2\nh 3\nj 4\n")) << read_bytes(file);
  // The folder made read-only (a read-only mount over it: the program's
  // open file keeps the file system itself from being remounted), then
  // writable again.
  ASSERT_EQ(mount(small->c_str(), small->c_str(), nullptr, MS_BIND, nullptr), 0);
  ASSERT_EQ(mount(nullptr, small->c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
  session.send("=5\r5\r");
  ASSERT_TRUE(wait_for_file_screen(session, file, "= + - * / ",
                                   "Not saved: cannot create a new file: Read-only file system"))
      << session.screen_text();
  ASSERT_EQ(umount(small->c_str()), 0);
  session.send("=6\r6\r");
  ASSERT_TRUE(session.wait_until([&] { return session.row(8) == " 6. l(x) = 6"; }) &&
              wait_for_file_screen(session, file, "= + - * / "))
      << session.screen_text();
  EXPECT_TRUE(wait_for_table(session, file, "f 1\ng 2\nh 3\nj 4\nk 5\nl 6\n")) << read_bytes(file);
  session.send("\x1b");
  ASSERT_TRUE(session.wait_for_exit().has_value());
  umount(small->c_str());
}

/// The constant of slot 1 in a table text of the kill loop ("f N", or
/// nothing for 0), or nothing when the text is no such table.
std::optional<long> kept_constant(const std::string& text) {
  if (text.empty()) {
    return 0;
  }
  const long value = std::strtol(text.c_str() + std::min<std::size_t>(2, text.size()), nullptr, 10);
  if (!text_to_table(text).ok() || text != "f " + std::to_string(value) + "\n") {
    return std::nullopt;
  }
  return value;
}

/// The constant the screen shows in slot 1, 0 when it shows none or
/// another program's version.
long shown_constant(const PtySession& session) {
  const std::string row = session.row(3);
  const std::string start = " 1. f(x) = ";
  return row.starts_with(start) ? std::max(0L, std::strtol(row.c_str() + start.size(), nullptr, 10))
                                : 0;
}

/// Another program's version of the file in the kill loop: "f -N", so
/// that it is told apart from the program's own, which count up from 1.
void write_outside_version(const std::string& file, long number, bool by_rename) {
  const std::string bytes = "f -" + std::to_string(number) + "\n";
  if (by_rename) {
    const std::string other = file + ".editor";
    write_bytes(other, bytes);
    fs::rename(other, file);
  } else {
    write_bytes(file, bytes);  // in place, truncated first
  }
}

/// The texts of the file and of every other file beside it: the outside
/// versions kept, and the files that a killed save left for the next
/// start to judge.
std::vector<std::string> kept_versions(const std::string& folder, const std::string& file) {
  std::vector<std::string> texts = {read_bytes(file)};
  for (const auto& entry : fs::directory_iterator(folder)) {
    texts.push_back(read_bytes(entry.path().string()));
  }
  return texts;
}

bool is_kept(const std::vector<std::string>& texts, long number) {
  return std::find(texts.begin(), texts.end(), "f -" + std::to_string(number) + "\n") !=
         texts.end();
}

constexpr std::string_view outside_kept = "t.tbl was changed outside Tarvesto";

/// How many kills each of the four loops makes: TARVESTO_FILE_KILLS in the
/// environment asks for more (make fuzz-long does).
int kills_per_loop() {
  const char* asked = std::getenv("TARVESTO_FILE_KILLS");
  return asked != nullptr ? std::max(1, std::atoi(asked)) : 250;
}

/// A thousand kills in four loops of 250, each on a file of its own, so
/// that ctest runs them side by side: one program start costs several
/// times more under the sanitizers. In half of the runs another program
/// writes its own version of the file at a random instant, in place or by
/// a rename; none of those may be lost.
class KillLoopTest : public TableFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(KillLoopTest, AKillAtAnyInstantOfASaveLeavesATableTheProgramWasShowing) {
  const std::string file = path("t.tbl");
  const int kills = kills_per_loop();
  constexpr int changes = 6;
  std::mt19937 random(20261225U + static_cast<unsigned>(GetParam()));
  std::uniform_int_distribution<int> delay_us(0, 12000);
  std::bernoulli_distribution coin;
  long base = 0;  // the largest number that the program was given so far
  std::vector<long> outside;
  int landed_between = 0;
  for (int kill = 0; kill < kills; ++kill) {
    // What the file holds at the start, 0 for nothing or an outside version.
    const long start = std::max(0L, kept_constant(table_part(file)).value_or(0));
    // An outside version that the program starts on is the program's to
    // change from then on.
    std::erase(outside, -kept_constant(table_part(file)).value_or(0));
    PtySession session(on_file(file));
    // Row 13 may tell of another program's version that a killed save had
    // just swapped out, kept now.
    const std::string accepted = read_bytes(file).empty() ? "= " : "= + - * / ";
    ASSERT_TRUE(session.wait_until([&] {
      const std::string row_13 = session.row(13);
      return (row_13.empty() || row_13.starts_with(outside_kept)) &&
             session.row(1) == title(file) && session.row(15) == commands_row(accepted) &&
             session.cursor_row() == 15;
    })) << session.screen_text();
    std::string keys;
    for (int change = 1; change <= changes; ++change) {
      keys += "=1\r" + std::to_string(base + change) + "\r";
    }
    session.send(keys);
    const int delay = delay_us(random);
    bool by_rename = false;
    if (coin(random)) {
      by_rename = coin(random);
      const int before = std::uniform_int_distribution<int>(0, delay)(random);
      std::this_thread::sleep_for(std::chrono::microseconds(before));
      outside.push_back(kill + 1);
      write_outside_version(file, kill + 1, by_rename);
      std::this_thread::sleep_for(std::chrono::microseconds(delay - before));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(delay));
    }
    session.send_signal(SIGKILL);
    // Waits for the end without the harness's wait for quiet output: the
    // program is gone, so what it wrote is all there to be read at once.
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(session.pid()), &ended, WEXITED | WNOWAIT), 0);
    session.read_until_quiet(std::chrono::milliseconds(1));
    const long shown = shown_constant(session);
    const std::string text = table_part(file);
    ASSERT_TRUE(text_to_saved(read_bytes(file)).ok())
        << "kill " << kill << ": " << ::testing::PrintToString(read_bytes(file));
    if (!outside.empty() && outside.back() == kill + 1) {
      EXPECT_TRUE(is_kept(kept_versions(folder_, file), kill + 1))
          << "kill " << kill << (by_rename ? " by rename: " : " in place: ") << text;
    }
    const std::optional<long> now = kept_constant(text);
    ASSERT_TRUE(now.has_value()) << "kill " << kill << ": " << ::testing::PrintToString(text);
    if (*now > 0) {
      // The program's own: the one on the screen at the kill, or the one
      // shown before it while the shown one's save was under way; never one
      // that no screen had shown.
      const long before_shown = shown == base + 1 ? start : shown - 1;
      ASSERT_TRUE(shown > base ? *now == shown || *now == before_shown : *now == start)
          << "kill " << kill << ": " << text << " with " << shown << " shown";
    }
    landed_between += *now > base && *now < base + changes ? 1 : 0;
    base = std::max({base, *now, shown});
  }
  // The new files of saves killed before their rename go at the next start.
  {
    PtySession last(on_file(file));
    ASSERT_TRUE(wait_for_file_screen(last, file, read_bytes(file).empty() ? "= " : "= + - * / "))
        << last.screen_text();
  }
  for (const auto& entry : fs::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "t.tbl" || name.starts_with("t.tbl.outside-")) << name;
  }
  const std::vector<std::string> texts = kept_versions(folder_, file);
  for (const long number : outside) {
    EXPECT_TRUE(is_kept(texts, number)) << "outside version " << number << " is lost";
  }
  // How many kills fell while the keys were still being saved, rather than
  // before the first change or after the last: for the record only, as it
  // depends on the machine's speed.
  std::cout << landed_between << " of " << kills << " kills fell between two saves, "
            << outside.size() << " outside versions written\n";
}

INSTANTIATE_TEST_SUITE_P(FourLoops, KillLoopTest, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& loop) {
                           return "Loop" + std::to_string(loop.param);
                         });

}  // namespace
}  // namespace tarvesto::e2e
