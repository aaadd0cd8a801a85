/*
 * Gives each test a fresh folder before it runs and removes it with its contents afterwards, with
 * helpers to list and read what was written there.
 */
#include "support/own_folder.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarvesto::testing {

namespace fs = std::filesystem;

std::string read_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void OwnFolderTest::SetUp() {
  // mkdtemp overwrites the six X's in place, so it needs a writable string, which then holds the
  // real name.
  std::string pattern = ::testing::TempDir() + prefix_ + "XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
}

void OwnFolderTest::TearDown() {
  std::error_code ignored;
  // Without its owner's permissions the folder could not be emptied. Errors go to the ignored code
  // and do not throw.
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(folder_, ignored);
}

std::string OwnFolderTest::path(const std::string& name) const { return folder_ + "/" + name; }

std::vector<std::string> OwnFolderTest::names() const {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    found.push_back(entry.path().filename().string());
  }
  // A directory iterator gives no fixed order.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace tarvesto::testing
