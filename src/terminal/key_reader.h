// The terminal's side of key input: bytes read from one descriptor, status
// requests written to the other, and how long a wait may last. What the
// bytes mean and when to ask is KeyInput's business.
//
// Before the program gives the terminal back (it ends, or stops), every
// answer that it asked for is read and dropped, so that none reaches the
// shell; nothing is asked from then on until the terminal is taken again.
// The crash handler is kept told how many answers are owed, so that a crash
// reads them too.
// It holds the key input (which holds the decoder) and moves the bytes
// between it and the descriptors; the keys it gives are the decoder's own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/key_input.h"

namespace tarvesto {

class KeyReader {
 public:
  /// Reads through the input opened again without blocking, so that bytes
  /// taken by someone else after poll found them (a shell while the
  /// program was stopped) leave no read waiting; the caller's descriptor
  /// keeps its flags.
  KeyReader(int input_descriptor, int output_descriptor, KeyInput input);
  KeyReader(const KeyReader&) = delete;
  KeyReader& operator=(const KeyReader&) = delete;
  ~KeyReader();

  /// Sends the questions of the start.
  void start();
  /// The descriptor that the keys come from, to wait on.
  [[nodiscard]] int descriptor() const { return input_descriptor_; }
  /// The timeout for poll(2), up to the held bytes' deadline: -1 while no
  /// wait must end by itself.
  [[nodiscard]] int poll_timeout() const;
  /// Reads what the terminal sent (one read(2)); throws InputClosed at the
  /// end of input or when the terminal hung up.
  void read_available();
  /// The poll timeout passed without a byte.
  void wait_expired();
  /// Reads until every answer asked for has come, or their bound passed,
  /// sending nothing; the keys read stay to be taken. From then on nothing
  /// is asked until resume_asking.
  void drain_answers();
  /// The terminal is the program's again after a stop.
  void resume_asking() { input_.resume_asking(); }
  /// Whether the terminal has synchronized output; nullopt until it tells.
  [[nodiscard]] std::optional<bool> synchronized_output() const {
    return input_.synchronized_output();
  }
  /// The oldest key or paste not taken yet, if any.
  std::optional<KeyboardInput> take_key() { return input_.take_key(); }
  /// The control keys typed since the last call, oldest first.
  std::vector<ControlKey> take_control_keys() { return input_.take_control_keys(); }

 private:
  /// Tells the crash handler how many answers are owed now.
  void note_owed() const;
  /// One read(2) into the input; false at the end of input or on an error
  /// other than an interruption.
  bool read_once(std::string& reply);
  void send(const std::string& bytes) const;

  /// What the bytes read mean, and what to send back.
  KeyInput input_;
  int input_descriptor_;
  /// Whether the input descriptor is the reader's own to close.
  bool own_input_;
  int output_descriptor_;
};

}  // namespace tarvesto
