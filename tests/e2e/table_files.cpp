#include "e2e/table_files.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tarvesto::e2e {

namespace fs = std::filesystem;

std::string read_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string table_part(const std::string& path) {
  std::string table;
  std::istringstream lines(read_bytes(path));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with('#')) {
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

void TableFolderTest::SetUp() {
  std::string pattern = ::testing::TempDir() + prefix_ + "XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
}

void TableFolderTest::TearDown() {
  std::error_code ignored;
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(folder_, ignored);
}

std::string TableFolderTest::path(const std::string& name) const { return folder_ + "/" + name; }

std::vector<std::string> TableFolderTest::names() const {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    found.push_back(entry.path().filename().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace tarvesto::e2e
