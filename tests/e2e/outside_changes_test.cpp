// The real program with a table file that other programs change while it
// runs: whatever they wrote is kept, never overwritten or removed, and the
// message row says where it went; new files of killed saves never outlive
// the next start, whatever the length of the file's name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e/pty_session.h"
#include "e2e/screens.h"
#include "e2e/table_files.h"
#include "files/file_names.h"

namespace tarvesto::e2e {
namespace {

namespace fs = std::filesystem;

/// Writes the file in place, as a script's "> FILE" does.
void write_in_place(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Writes a new file and renames it over, as most editors save.
void write_by_rename(const std::string& path, const std::string& bytes) {
  const std::string other = path + ".editor-tmp";
  std::ofstream(other, std::ios::binary) << bytes;
  fs::rename(other, path);
}

class OutsideChangesTest : public OwnFolderTest {
 protected:
  OutsideChangesTest() : OwnFolderTest("tarvesto-outside-") {}
};

/// Waits for the main screen with row 13 as given, its save done.
bool wait_for_main_screen(PtySession& session, std::string_view accepted,
                          std::string_view row_13 = "") {
  return session.wait_until([&] {
    return session.row(13) == row_13 && session.row(15) == commands_row(accepted) &&
           session.row(25) == legend && session.cursor_row() == 15;
  });
}

const std::string changed_notice =
    "t.tbl was changed outside Tarvesto: that version is kept as t.tbl.outside-1";

struct Writer {
  const char* how;
  void (*write)(const std::string&, const std::string&);
};

TEST_F(OutsideChangesTest, AVersionWrittenOutsideIsKeptBesideTheFileAndTheRowSaysWhere) {
  for (const Writer writer :
       {Writer{"in place", write_in_place}, Writer{"by rename", write_by_rename}}) {
    const std::string file = path("t.tbl");
    write_in_place(file, "f 1\n");
    PtySession session(on_file(file));
    ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
    writer.write(file, "f 1\ng 99\n");
    session.send("=2\r5\r");
    ASSERT_TRUE(session.wait_for_row(4, " 2. g(x) = 5") &&
                wait_for_main_screen(session, "= + - * / ", changed_notice))
        << writer.how << "\n"
        << session.screen_text();
    EXPECT_EQ(table_part(file), "f 1\ng 5\n") << writer.how;
    EXPECT_EQ(read_bytes(path("t.tbl.outside-1")), "f 1\ng 99\n") << writer.how;
    EXPECT_EQ(names(), (std::vector<std::string>{"t.tbl", "t.tbl.outside-1"})) << writer.how;
    // The next change is saved over the program's own version, silently.
    session.send("=3\r7\r");
    ASSERT_TRUE(session.wait_for_row(5, " 3. h(x) = 7") &&
                wait_for_main_screen(session, "= + - * / "))
        << writer.how << "\n"
        << session.screen_text();
    EXPECT_TRUE(wait_for_table(session, file, "f 1\ng 5\nh 7\n")) << writer.how;
    session.send("\x1b");
    ASSERT_TRUE(session.wait_for_exit().has_value());
    EXPECT_EQ(names(), (std::vector<std::string>{"t.tbl", "t.tbl.outside-1"})) << writer.how;
    fs::remove(path("t.tbl.outside-1"));
  }
}

TEST_F(OutsideChangesTest, ARemovedFileIsSavedAnewButAnotherTarvestosFileIsLeftAlone) {
  const std::string file = path("t.tbl");
  write_in_place(file, "f 1\n");
  PtySession first(on_file(file));
  ASSERT_TRUE(wait_for_main_screen(first, "= + - * / ")) << first.screen_text();
  fs::remove(file);
  first.send("=2\r2\r");
  ASSERT_TRUE(
      first.wait_for_row(4, " 2. g(x) = 2") &&
      wait_for_main_screen(first, "= + - * / ",
                           "t.tbl was removed outside Tarvesto: the table is saved in it anew"))
      << first.screen_text();
  EXPECT_EQ(table_part(file), "f 1\ng 2\n");
  // Removed again, and a second tarvesto starts on the name meanwhile.
  fs::remove(file);
  {
    PtySession second(on_file(file));
    ASSERT_TRUE(wait_for_main_screen(second, "= ")) << second.screen_text();
    second.send("=1\r77\r");
    ASSERT_TRUE(wait_for_table(second, file, "f 77\n")) << second.screen_text();
    first.send("=3\r3\r");
    ASSERT_TRUE(first.wait_for_row(5, " 3. h(x) = 3") &&
                wait_for_main_screen(first, "= + - * / ",
                                     "Not saved: t.tbl is now open in another tarvesto (pid " +
                                         std::to_string(second.pid()) + ")"))
        << first.screen_text();
    EXPECT_EQ(table_part(file), "f 77\n");
    second.send("\x1b");
    ASSERT_TRUE(second.wait_for_exit().has_value());
  }
  // Once the second one is gone, its file is another program's version.
  first.send("=4\r4\r");
  ASSERT_TRUE(first.wait_for_row(6, " 4. j(x) = 4") &&
              wait_for_main_screen(first, "= + - * / ", changed_notice))
      << first.screen_text();
  EXPECT_EQ(table_part(file), "f 1\ng 2\nh 3\nj 4\n");
  EXPECT_EQ(table_part(path("t.tbl.outside-1")), "f 77\n");
}

TEST_F(OutsideChangesTest, TheEmptyFileMadeAtTheStartStaysOnceAnotherProgramWroteIt) {
  for (const Writer writer :
       {Writer{"in place", write_in_place}, Writer{"by rename", write_by_rename}}) {
    const std::string file = path("t.tbl");
    PtySession session(on_file(file));
    ASSERT_TRUE(wait_for_main_screen(session, "= ")) << session.screen_text();
    ASSERT_TRUE(fs::exists(file));
    writer.write(file, "f 123\n");
    session.send("\x1b");
    ASSERT_TRUE(session.wait_for_exit().has_value());
    EXPECT_EQ(read_bytes(file), "f 123\n") << writer.how;
    fs::remove(file);
  }
}

TEST_F(OutsideChangesTest, NewFilesOfKilledSavesGoAtTheNextStartWhateverTheNameLength) {
  const std::size_t limit = static_cast<std::size_t>(pathconf(folder_.c_str(), _PC_NAME_MAX));
  for (const std::size_t length : {std::size_t{5}, std::size_t{124}, limit - 20, limit}) {
    const std::string name(length, 'n');
    const std::string file = path(name);
    write_in_place(file, "f 1\n");
    const std::string prefix = new_file_prefix(name, limit);
    const NewFileHashes hashes{bytes_hash("f 2\n"), bytes_hash("f 1\n")};
    // Killed while writing, before its rename, and after it: part of the
    // new bytes, the new bytes, the old ones.
    write_in_place(path(new_file_name(prefix, 1, 0)), "f");
    write_in_place(path(whole_file_name(new_file_name(prefix, 1, 1), hashes)), "f 2\n");
    write_in_place(path(whole_file_name(new_file_name(prefix, 99999, 7), hashes)), "f 1\n");
    // Killed after a rename that swapped in another program's last-instant
    // version: that one is kept.
    write_in_place(path(whole_file_name(new_file_name(prefix, 99999, 8), hashes)), "f 3\n");
    const std::string kept = outside_version_name(name, limit, 1);
    {
      PtySession session(on_file(file));
      std::string notice = name;
      notice += " was changed outside Tarvesto: that version is kept as ";
      notice += kept;
      ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ", notice.substr(0, 80)))
          << length << "\n"
          << session.screen_text();
      EXPECT_EQ(names(), (std::vector<std::string>{name, kept})) << length;
      EXPECT_EQ(read_bytes(path(kept)), "f 3\n") << length;
      session.send("=2\r2\r");  // a save's own new file fits the limit too
      ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ") &&
                  wait_for_table(session, file, "f 1\ng 2\n"))
          << length << "\n"
          << session.screen_text();
      session.send("\x1b");
      ASSERT_TRUE(session.wait_for_exit().has_value());
    }
    EXPECT_EQ(names(), (std::vector<std::string>{name, kept})) << length;
    fs::remove(file);
    fs::remove(path(kept));
  }
}

}  // namespace
}  // namespace tarvesto::e2e
