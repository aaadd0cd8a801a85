/*
 * Compares a table file's content, whole or without its "#" lines, inside the session's wait, so
 * each check reads the file afresh.
 */
#include "e2e/table_files.h"

#include <sstream>

namespace tarvesto::e2e {

std::string table_part(const std::string& path) {
  std::string table;
  std::istringstream lines(read_bytes(path));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with('#')) {
      // getline drops the newline, so one is put back; a last line without one gains it: "a\nb"
      // yields "a\nb\n".
      table += line + "\n";
    }
  }
  return table;
}

bool wait_for_bytes(PtySession& session, const std::string& path, const std::string& bytes) {
  return session.wait_until([&] { return read_bytes(path) == bytes; });
}

bool wait_for_table(PtySession& session, const std::string& path, const std::string& table) {
  return session.wait_until([&] { return table_part(path) == table; });
}

SessionOptions on_file(const std::string& file, int rows) {
  return {.rows = rows, .command = {TARVESTO_PROGRAM, file}};
}

}  // namespace tarvesto::e2e
