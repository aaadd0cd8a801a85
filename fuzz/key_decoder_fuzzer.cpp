// libFuzzer entry for the terminal's key decoding: a script of what a
// terminal sends (decoding_checks.h), for one of several real terminal
// types and with or without UTF-8.
//
// Every sequence of the type's terminfo entry and of the common list,
// whatever noise comes before it, must decode to its key; no byte of a
// well-formed sequence that is no key may come out as a typed key; and the
// rules for single characters, Esc and pauses hold; read as a stream with
// replies in 7-bit and 8-bit form cut into reads anywhere, no reply is ever
// a key. A broken rule aborts,
// and libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "decoding_checks.h"
#include "terminal_key_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const auto& lists = tarvesto::fuzz::terminal_key_lists();
  const auto& list = lists[(data[0] >> 1U) % lists.size()];
  tarvesto::fuzz::RealKeyDecoder decoder(list.sequences, (data[0] & 1U) != 0);
  auto faults =
      tarvesto::fuzz::find_decoding_faults(std::span(data + 1, size - 1), list.sequences, decoder);
  if (faults.empty()) {
    tarvesto::fuzz::RealKeyInput input(list.sequences, (data[0] & 1U) != 0);
    faults = tarvesto::fuzz::find_reply_faults(std::span(data + 1, size - 1), list.sequences,
                                               (data[0] & 1U) != 0, input);
  }
  if (faults.empty()) {
    return 0;
  }
  std::fprintf(stderr, "key decoding fault (%s): %s\n", list.term.c_str(), faults.front().c_str());
  std::abort();
}
