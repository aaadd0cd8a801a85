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
#include <string_view>

#include "table_text_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  const auto faults =
      (data[0] & 1U) == 0
          ? tarvesto::fuzz::find_table_text_faults(
                std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()))
          : tarvesto::fuzz::find_round_trip_faults(tarvesto::fuzz::table_from_bytes(rest));
  if (faults.empty()) {
    return 0;
  }
  std::fprintf(stderr, "table text fault: %s\n", faults.front().c_str());
  std::abort();
}
