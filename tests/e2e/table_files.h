// What the end-to-end tests of a table file share: a folder of the test's
// own for the files, the program started on a file there, and reading a
// file, at once or once it holds what a save should have written.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/pty_session.h"

namespace tarvesto::e2e {

/// The file's bytes; empty when it cannot be read.
[[nodiscard]] std::string read_bytes(const std::string& path);

/// The file's table: its lines that are no comment. The history's lines
/// all are.
[[nodiscard]] std::string table_part(const std::string& path);

/// Waits until the file holds the bytes: each save follows the screen
/// that shows its change.
[[nodiscard]] bool wait_for_bytes(PtySession& session, const std::string& path,
                                  const std::string& bytes);

/// Waits until the file's table, its history left out, is the one given.
[[nodiscard]] bool wait_for_table(PtySession& session, const std::string& path,
                                  const std::string& table);

/// The program on the table file, in a terminal of the given rows.
[[nodiscard]] SessionOptions on_file(const std::string& file, int rows = 25);

/// A folder of the test's own, its name begun with the prefix given,
/// removed at the end even where a test took its permissions away.
class TableFolderTest : public ::testing::Test {
 protected:
  explicit TableFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override;
  void TearDown() override;
  /// The path of the name in the folder.
  [[nodiscard]] std::string path(const std::string& name) const;
  /// The names in the folder, sorted.
  [[nodiscard]] std::vector<std::string> names() const;

  std::string folder_;

 private:
  std::string prefix_;
};

}  // namespace tarvesto::e2e
