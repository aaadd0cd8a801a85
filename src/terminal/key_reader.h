// The terminal's side of key input: bytes read from one descriptor, status
// requests written to the other, and how long a wait may last. What the
// bytes mean and when to ask is KeyInput's business.
#pragma once

#include <optional>
#include <string>

#include "terminal/key_input.h"

namespace tarvesto {

class KeyReader {
 public:
  KeyReader(int input_descriptor, int output_descriptor, KeyInput input);

  /// Sends the first status request.
  void start();
  /// The descriptor that the keys come from, to wait on.
  [[nodiscard]] int descriptor() const { return input_descriptor_; }
  /// The timeout for poll(2): -1 while no wait must end by itself.
  [[nodiscard]] int poll_timeout() const;
  /// Reads what the terminal sent (one read(2)); throws InputClosed at the
  /// end of input or when the terminal hung up.
  void read_available();
  /// The poll timeout passed without a byte.
  void wait_expired() { input_.wait_expired(); }
  /// The oldest key not taken yet, if any.
  std::optional<std::string> take_key() { return input_.take_key(); }

 private:
  void send(const std::string& bytes) const;

  int input_descriptor_;
  int output_descriptor_;
  KeyInput input_;
};

}  // namespace tarvesto
