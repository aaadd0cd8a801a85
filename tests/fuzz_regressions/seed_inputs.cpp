/*
 * Reads a folder's entries, subfolders not descended into, whole into memory, in the unspecified
 * order the directory yields them.
 */
#include "seed_inputs.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarvesto::fuzz {

std::vector<SeedInput> seed_inputs(const std::string& folder) {
  std::vector<SeedInput> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream file(entry.path(), std::ios::binary);
    // A file that cannot be opened gives empty bytes here, not an error.
    const std::string input{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    seeds.push_back({entry.path().string(), {input.begin(), input.end()}});
  }
  return seeds;
}

}  // namespace tarvesto::fuzz
