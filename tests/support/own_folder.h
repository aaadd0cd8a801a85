// A folder of a test's own for the files it writes, and the bytes of a
// file there as the test reads them back.
//
// Each test makes its folder under gtest's temporary folder with a name
// nobody else has, so that suites running at once never share a file, and
// removes it at its end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarvesto::testing {

/// The file's bytes; empty when it cannot be read.
[[nodiscard]] std::string read_bytes(const std::string& path);

/// A test with a folder of its own, its name begun with the prefix given,
/// removed at the end even where the test took its permissions away.
class OwnFolderTest : public ::testing::Test {
 protected:
  explicit OwnFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}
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

}  // namespace tarvesto::testing
