#include "faulty_file_system.h"

#include <utility>

namespace tarvesto::testing {

void FaultyFileSystem::fail(FileCall call, int error, int times) { faults_[call] = {error, times}; }

void FaultyFileSystem::before_each(FileCall call, std::function<void()> code) {
  code_[call] = std::move(code);
}

void FaultyFileSystem::heal() {
  faults_.clear();
  code_.clear();
}

int FaultyFileSystem::failed(FileCall call) const {
  const auto found = failed_.find(call);
  return found == failed_.end() ? 0 : found->second;
}

int FaultyFileSystem::before(FileCall call) {
  if (const auto code = code_.find(call); code != code_.end()) {
    code->second();
  }
  const auto fault = faults_.find(call);
  if (fault == faults_.end() || fault->second.times == 0) {
    return 0;
  }
  if (fault->second.times > 0) {
    --fault->second.times;
  }
  ++failed_[call];
  return fault->second.error;
}

}  // namespace tarvesto::testing
