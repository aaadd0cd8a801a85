// What the end-to-end tests of a table file share: a folder of the test's
// own for the files (support/own_folder.h), the program started on a file
// there, and reading a file, at once or once it holds what a save should
// have written.
#pragma once

#include <string>

#include "e2e/pty_session.h"
#include "support/own_folder.h"

namespace tarvesto::e2e {

using testing::OwnFolderTest;
using testing::read_bytes;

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

}  // namespace tarvesto::e2e
