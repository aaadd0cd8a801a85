// libFuzzer entry: every input is a run of key presses for the calculator.
// A broken invariant, a position off the screen, a sanitizer report or an
// escaping exception is a crash, and libFuzzer keeps the input that made it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "checked_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view keys(reinterpret_cast<const char*>(data), size);
  const tarvesto::fuzz::CheckedSession session = tarvesto::fuzz::run_checked_session(keys);
  if (session.faults.empty()) {
    return 0;
  }
  for (const auto& fault : session.faults) {
    std::fprintf(stderr, "tarvesto fault %s\n", fault.c_str());
  }
  std::abort();
}
