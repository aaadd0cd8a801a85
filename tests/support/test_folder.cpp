/*
 * Makes a fresh directory on the first call, keeps its path in a function-local static, and
 * deletes the whole tree when that static is destroyed at normal exit.
 */
#include "support/test_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace tarvesto::testing {

namespace {

class OwnFolder {
 public:
  OwnFolder() {
    std::string pattern = ::testing::TempDir() + "tarvesto-test-XXXXXX";
    // mkdtemp rewrites the X's in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a folder like " + pattern);
    }
    path_ = pattern + "/";
  }
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;
  OwnFolder(OwnFolder&&) = delete;
  OwnFolder& operator=(OwnFolder&&) = delete;
  ~OwnFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing.
    std::filesystem::remove_all(path_, ignored);
  }

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const std::string& test_folder() {
  static const OwnFolder folder;
  return folder.path();
}

}  // namespace tarvesto::testing
