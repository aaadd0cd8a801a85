// The session log takes any bytes back as they were written, and refuses a
// file cut short instead of reading half a session.
#include "support/session_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace tarvesto::testing {
namespace {

using namespace std::string_literals;

// The s suffix keeps the keys whole past their '\0', where a plain literal would stop. They also
// contain the text of an "end" field, which a reader that searched for it instead of counting
// bytes would take for the end of the session.
LoggedSession scripted() {
  // Bytes that the format itself uses: blanks, line feeds, a field's text.
  ScriptedRun run{"=1\r\0;\n"s + "end 0\n\n", "f 1,2\n", "a b\n", {"", "cannot\nwrite"}};
  return {"", run, std::nullopt};
}

// Includes an empty argument, which must not vanish, and an input that begins with a blank right
// after the one that ends its time.
LoggedSession in_a_terminal() {
  TerminalRun run{"vt220", "C", 24, 100, true, {"file name", ""}, {2, 3}, {}};
  run.input = {{std::chrono::microseconds(5), "\x1b"}, {std::chrono::microseconds(70), " \0\n"s}};
  return {"", std::nullopt, run};
}

void expect_same(const LoggedSession& read, const LoggedSession& written) {
  // These two checks leave the function on a mismatch, so the optionals of the session read are
  // not dereferenced when empty.
  ASSERT_EQ(read.script.has_value(), written.script.has_value());
  ASSERT_EQ(read.terminal.has_value(), written.terminal.has_value());
  if (written.script) {
    EXPECT_EQ(read.script->keys, written.script->keys);
    EXPECT_EQ(read.script->table_text, written.script->table_text);
    EXPECT_EQ(read.script->saver_name, written.script->saver_name);
    EXPECT_EQ(read.script->saves, written.script->saves);
  }
  if (written.terminal) {
    const TerminalRun& a = *read.terminal;
    const TerminalRun& b = *written.terminal;
    EXPECT_EQ(std::tie(a.term, a.locale, a.rows, a.columns, a.tarvesto, a.arguments),
              std::tie(b.term, b.locale, b.rows, b.columns, b.tarvesto, b.arguments));
    EXPECT_EQ(a.ignored_signals, b.ignored_signals);
    ASSERT_EQ(a.input.size(), b.input.size());
    for (std::size_t n = 0; n < a.input.size(); ++n) {
      EXPECT_EQ(a.input[n].after, b.input[n].after);
      EXPECT_EQ(a.input[n].bytes, b.input[n].bytes);
    }
  }
}

TEST(SessionLogTest, EverySessionReadsBackAsItWasWritten) {
  // A scripted session on either side of one in a terminal shows that nothing carries over from
  // one session to the next.
  const std::vector<LoggedSession> written = {scripted(), in_a_terminal(), scripted()};
  std::string text;
  for (const LoggedSession& session : written) {
    text += session_text(session);
  }
  const std::vector<LoggedSession> read = sessions_of_text(text, "Suite.Test");
  ASSERT_EQ(read.size(), written.size());
  for (std::size_t n = 0; n < read.size(); ++n) {
    EXPECT_EQ(read[n].test, "Suite.Test");
    expect_same(read[n], written[n]);
  }
}

TEST(SessionLogTest, ATextCutShortIsRefused) {
  const std::string text = session_text(scripted());
  // Inside a field's head, inside a value, between two fields, before the
  // last line feed.
  for (const std::size_t cut :
       {std::size_t{3}, text.find("cannot"), text.find("table "), text.size() - 1}) {
    EXPECT_THROW(sessions_of_text(text.substr(0, cut), "Suite.Test"), std::runtime_error) << cut;
  }
}

TEST(SessionLogTest, AFolderIsReadFileByFileInNameOrder) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("session-log-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // B is written before A, so reading in order of creation would fail.
  std::ofstream(folder / "B.Second", std::ios::binary) << session_text(scripted());
  std::ofstream(folder / "A.First", std::ios::binary)
      << session_text(in_a_terminal()) << session_text(scripted());
  const std::vector<LoggedSession> read = read_session_logs(folder);
  // Removed before the checks, so a failed assertion leaves no folder behind.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(read.size(), 3U);
  EXPECT_EQ(read[0].test, "A.First");
  EXPECT_TRUE(read[0].terminal.has_value());
  EXPECT_EQ(read[1].test, "A.First");
  EXPECT_EQ(read[2].test, "B.Second");
  EXPECT_TRUE(read[2].script.has_value());
}

}  // namespace
}  // namespace tarvesto::testing
