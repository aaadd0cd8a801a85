// libFuzzer entry for the terminal's key decoding: arbitrary bytes as a
// terminal might send them, with pauses (flushes) between some of them.
//
// Each key that comes out must be a key of the program: one character, or
// NUL and a scan code. A byte that cannot begin a sequence (a printable
// ASCII character) fed while nothing is held is that key at once; after a
// pause nothing is held; and no byte makes more than one key, so the keys
// never outnumber the bytes. A broken rule aborts, and libFuzzer keeps the
// input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "terminal/key_decoding.h"

namespace {

[[noreturn]] void fail(const char* rule) {
  std::fprintf(stderr, "key decoding fault: %s\n", rule);
  std::abort();
}

bool is_program_key(const std::string& key) {
  return key.size() == 1 || (key.size() == 2 && key[0] == '\0');
}

/// Takes every key the decoder has; returns how many there were.
std::size_t take_keys(tarvesto::KeyDecoder& decoder) {
  std::size_t count = 0;
  while (const auto key = decoder.take_key()) {
    if (!is_program_key(*key)) {
      fail("a key is neither one character nor NUL and a scan code");
    }
    ++count;
  }
  return count;
}

void feed_plain_byte(tarvesto::KeyDecoder& decoder, unsigned char byte, std::size_t& keys) {
  decoder.feed(byte);
  const auto key = decoder.take_key();
  if (!key || *key != std::string(1, static_cast<char>(byte)) || decoder.take_key()) {
    fail("a printable character fed on its own is not that key at once");
  }
  ++keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  tarvesto::KeyDecoder decoder(tarvesto::common_key_sequences(), input.ConsumeBool());
  std::size_t bytes = 0;
  std::size_t keys = 0;
  while (input.remaining_bytes() > 0) {
    const bool pause_after = input.ConsumeBool();
    const auto byte = input.ConsumeIntegral<unsigned char>();
    ++bytes;
    if (byte >= 0x20 && byte < 0x7F && !decoder.holds_partial()) {
      feed_plain_byte(decoder, byte, keys);
    } else {
      decoder.feed(byte);
    }
    if (pause_after) {
      decoder.flush();
      if (decoder.holds_partial()) {
        fail("bytes are still held after a pause");
      }
    }
    keys += take_keys(decoder);
    if (keys > bytes) {
      fail("more keys than bytes");
    }
  }
  return 0;
}
