// libFuzzer entry for a table file's whole text, the table and its history
// (saved_text_checks.h).
//
// The first byte picks the check: even, the rest is a file's text, which
// must read as its table alone reads, be refused only for faults of its
// own, and be written back so that it reads the same; odd, the rest makes a
// table and a history straight from bytes, which must survive the writer
// and the reader bit for bit. A fault aborts, and libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "saved_text_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> faults =
      tarvesto::fuzz::find_saved_text_input_faults(std::span(data, size));
  if (faults.empty()) {
    return 0;
  }
  std::fprintf(stderr, "saved text fault: %s\n", faults.front().c_str());
  std::abort();
}
