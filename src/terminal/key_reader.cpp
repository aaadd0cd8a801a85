#include "terminal/key_reader.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "console/keyboard.h"

namespace tarvesto {

KeyReader::KeyReader(int input_descriptor, int output_descriptor, KeyInput input)
    : input_descriptor_(input_descriptor),
      output_descriptor_(output_descriptor),
      input_(std::move(input)) {}

void KeyReader::start() { send(input_.start()); }

int KeyReader::poll_timeout() const {
  const auto limit = input_.wait_limit();
  return limit ? static_cast<int>(limit->count()) : -1;
}

void KeyReader::read_available() {
  std::array<char, 256> bytes{};
  const ssize_t count = read(input_descriptor_, bytes.data(), bytes.size());
  if (count > 0) {
    send(input_.receive(std::string_view(bytes.data(), static_cast<std::size_t>(count))));
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    return;
  }
  throw InputClosed();  // end of input, or the terminal hung up
}

void KeyReader::send(const std::string& bytes) const {
  // A request that cannot be written leaves the held bytes to the next
  // byte (or to the wait of a terminal that never answered).
  std::string_view left = bytes;
  while (!left.empty()) {
    const ssize_t written = write(output_descriptor_, left.data(), left.size());
    if (written <= 0) {
      return;  // also on a signal: that is handled first
    }
    left.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace tarvesto
