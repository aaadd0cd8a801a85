#include "terminal/key_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "terminal/crash_restore.h"
#include "terminal/reopened_terminal.h"

namespace tarvesto {

namespace {

/// Milliseconds from now to the time point, rounded up, never below 0.
int milliseconds_until(KeyClock::time_point when) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - KeyClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

/// The same input opened again, not blocking; -1 where that fails.
int reopened_without_blocking(int descriptor) {
  return reopened_terminal(descriptor, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

KeyReader::KeyReader(int input_descriptor, int output_descriptor, KeyInput input)
    : input_(std::move(input)),
      input_descriptor_(reopened_without_blocking(input_descriptor)),
      own_input_(input_descriptor_ >= 0),
      output_descriptor_(output_descriptor) {
  if (!own_input_) {
    input_descriptor_ = input_descriptor;
  }
}

KeyReader::~KeyReader() {
  if (own_input_) {
    close(input_descriptor_);
  }
}

void KeyReader::start() {
  // The crash handler knows what is owed before the questions go out: a
  // crash right after them still reads their answers.
  const std::string questions = input_.start();
  note_owed();
  send(questions);
}

int KeyReader::poll_timeout() const {
  const std::optional<KeyClock::time_point> held_until = input_.deadline();
  return held_until ? milliseconds_until(*held_until) : -1;
}

void KeyReader::read_available() {
  std::string reply;
  if (!read_once(reply)) {
    throw InputClosed();  // end of input, or the terminal hung up
  }
  note_owed();
  send(reply);
}

void KeyReader::wait_expired() {
  // A wake-up before the deadline (a signal, a resize) decides nothing.
  if (const std::optional<KeyClock::time_point> held_until = input_.deadline();
      held_until && KeyClock::now() >= *held_until) {
    input_.wait_expired();
    note_owed();
  }
}

void KeyReader::drain_answers() {
  input_.stop_asking();
  const KeyClock::time_point until = KeyClock::now() + input_.answer_bound();
  while (input_.answers_owed() > 0 && KeyClock::now() < until) {
    pollfd watched{input_descriptor_, POLLIN, 0};
    const int ready = poll(&watched, 1, milliseconds_until(until));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    std::string ignored;  // asking has stopped: there is never a reply
    if (ready <= 0 || !read_once(ignored)) {
      return;
    }
  }
}

void KeyReader::note_owed() const {
  CrashRestore::note_answers_owed(input_descriptor_, input_.answers_owed());
}

bool KeyReader::read_once(std::string& reply) {
  std::array<char, 256> bytes{};
  const ssize_t count = read(input_descriptor_, bytes.data(), bytes.size());
  if (count > 0) {
    reply = input_.receive(std::string_view(bytes.data(), static_cast<std::size_t>(count)),
                           KeyClock::now());
    return true;
  }
  return count < 0 && (errno == EINTR || errno == EAGAIN);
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
