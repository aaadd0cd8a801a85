// libFuzzer entry for the table file's text format (table_text_checks.h).
//
// The first byte picks the check: even, the rest is a file's text, which
// the reader must accept exactly when the format allows it and read as the
// format says, and whose table the writer must write so that it reads back
// bit for bit; odd, the rest makes a table straight from bytes, which must
// survive the writer and the reader bit for bit. A fault aborts, and
// libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "table_text_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> faults =
      tarvesto::fuzz::find_table_text_input_faults(std::span(data, size));
  if (faults.empty()) {
    return 0;
  }
  std::fprintf(stderr, "table text fault: %s\n", faults.front().c_str());
  std::abort();
}
