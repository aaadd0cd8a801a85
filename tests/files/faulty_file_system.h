// A file system that fails the calls a test chooses, with the errno it
// chooses, and runs a test's code before the calls it chooses: the real
// files of a folder of the test's own otherwise.
#pragma once

#include <functional>
#include <map>

#include "files/file_system.h"

namespace tarvesto::testing {

class FaultyFileSystem final : public FileSystem {
 public:
  /// Fails the next times calls of the kind (every one while times is -1).
  void fail(FileCall call, int error, int times = -1);
  /// Runs the code before every call of the kind.
  void before_each(FileCall call, std::function<void()> code);
  /// Fails nothing any more and runs nothing.
  void heal();
  /// How many calls of the kind failed.
  [[nodiscard]] int failed(FileCall call) const;

 protected:
  int before(FileCall call) override;

 private:
  struct Fault {
    int error = 0;
    int times = 0;
  };
  std::map<FileCall, Fault> faults_;
  std::map<FileCall, std::function<void()>> code_;
  std::map<FileCall, int> failed_;
};

}  // namespace tarvesto::testing
