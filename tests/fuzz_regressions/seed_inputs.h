// The seeds of a fuzzer's corpus, for the tests that replay them through
// the fuzzer's checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvesto::fuzz {

struct SeedInput {
  std::string path;
  std::vector<std::uint8_t> bytes;
};

/// Every file of the folder with its bytes.
[[nodiscard]] std::vector<SeedInput> seed_inputs(const std::string& folder);

}  // namespace tarvesto::fuzz
