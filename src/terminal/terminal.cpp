#include "terminal/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/screen_text.h"
#include "terminal/size_reading.h"
#include "terminfo/clipboard_sequence.h"

namespace tarvesto {

namespace {

/// Only the character set follows the user's locale: number text must read
/// and write the same everywhere.
bool take_character_locale() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

/// The entry's strings, once it was found usable.
TerminalStrings usable_terminal_strings() {
  load_terminfo_entry(STDOUT_FILENO);
  return read_terminal_strings();
}

/// What the renderer may use of the entry loaded already.
TerminalCapabilities terminal_capabilities(bool utf8) {
  std::optional<TerminalCapabilities> capabilities = TerminalCapabilities::loaded(utf8);
  if (!capabilities) {
    throw std::runtime_error("the terminal description cannot be read");
  }
  return std::move(*capabilities);
}

/// The common sequences, then the terminal's own, which win.
std::vector<KeySequence> terminal_key_sequences() {
  const std::vector<KeySequence>& common = common_key_sequences();
  std::vector<KeySequence> sequences;
  sequences.reserve(common.size() + key_capabilities().size());
  sequences.insert(sequences.end(), common.begin(), common.end());
  for (const KeyCapability& capability : key_capabilities()) {
    if (std::string bytes = terminfo_string(capability.name); !bytes.empty()) {
      sequences.push_back({std::move(bytes), capability.key});
    }
  }
  return sequences;
}

/// The key input of the terminal, with the characters that its found
/// modes turned into signals read as control keys.
KeyInput terminal_key_input(bool utf8, const TerminalModes& modes) {
  KeyInput input(terminal_key_sequences(), utf8, speaks_ecma48());
  input.set_control_bytes(modes.control_bytes());
  return input;
}

/// The signal that a control key stands for.
int signal_of(ControlKey key) {
  switch (key) {
    case ControlKey::interrupt:
      return SIGINT;
    case ControlKey::quit:
      return SIGQUIT;
    case ControlKey::suspend:
      return SIGTSTP;
  }
  return SIGINT;
}

/// The screen's rows, one line each.
std::string rows_of(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= Screen::rows; ++row) {
    text += row_text(screen, row) + '\n';
  }
  return text;
}

/// While it lives, a program in the background may still give the terminal
/// back: its mode change and its last bytes do not stop it again.
class TerminalStopsHeld {
 public:
  TerminalStopsHeld() {
    sigset_t held{};
    sigemptyset(&held);
    sigaddset(&held, SIGTTOU);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  TerminalStopsHeld(const TerminalStopsHeld&) = delete;
  TerminalStopsHeld& operator=(const TerminalStopsHeld&) = delete;
  ~TerminalStopsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_{};
};

}  // namespace

bool standard_streams_are_a_terminal() {
  return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
}

TerminalKeyboard::TerminalKeyboard(const Screen& screen, const std::vector<int>& ignored_signals)
    : screen_(screen),
      signals_(ignored_signals),
      utf8_(take_character_locale()),
      strings_(usable_terminal_strings()),
      has_alternate_screen_(!terminfo_string("smcup").empty()),
      modes_(STDOUT_FILENO),
      output_(STDOUT_FILENO, signals_),
      keys_(STDIN_FILENO, output_.descriptor(), terminal_key_input(utf8_, modes_)),
      drawing_(terminal_capabilities(utf8_), strings_) {
  CrashRestore::prepare(output_.descriptor(), strings_.give_back);
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) {
    // Started in the background: stopped before anything is written, as
    // any program that takes the terminal there is, until fg.
    signals_.stop_process(SIGTTOU);
    SignalWatch::take_continue();
  }
  take_over();
  take_terminal_size();
  keys_.start();
}

TerminalKeyboard::~TerminalKeyboard() { give_back(""); }

Key TerminalKeyboard::read_key() {
  for (;;) {
    if (const KeyboardInput input = read_input(); std::holds_alternative<Key>(input)) {
      return std::get<Key>(input);
    }
  }
}

KeyboardInput TerminalKeyboard::read_input() {
  for (;;) {
    send_typed_signals();
    handle_signals();
    if (std::optional<KeyboardInput> key = keys_.take_key()) {
      return *key;
    }
    if (draw()) {
      wait_for_input();
    }
  }
}

void TerminalKeyboard::show() {
  handle_signals();
  draw();
}

void TerminalKeyboard::give_back_with(std::string_view text) {
  if (!give_back(text)) {
    throw TerminationRequested(SignalWatch::termination());
  }
}

void TerminalKeyboard::send_typed_signals() {
  // As the terminal would have sent it: to its foreground process group,
  // which this program leads or shares; it is then handled as any signal
  // (or stays ignored where it was ignored at start).
  for (const ControlKey key : keys_.take_control_keys()) {
    kill(0, signal_of(key));
  }
}

void TerminalKeyboard::handle_signals() {
  if (const int signal_number = SignalWatch::termination(); signal_number != 0) {
    throw TerminationRequested(signal_number);
  }
  if (const int signal_number = SignalWatch::take_stop(); signal_number != 0) {
    stop(signal_number);
  }
  if (SignalWatch::take_continue()) {
    // Whoever had the terminal meanwhile may have changed its modes and
    // what it shows.
    take_over();
    take_terminal_size();
  }
  if (SignalWatch::take_resize()) {
    take_terminal_size();
  }
}

void TerminalKeyboard::stop(int signal_number) {
  give_back("");
  signals_.stop_process(signal_number);
  SignalWatch::take_continue();  // the continue that ended this stop
  take_over();
  take_terminal_size();
}

void TerminalKeyboard::take_over() {
  keys_.resume_asking();
  modes_.take();
  take_over_pending_ = strings_.take_over;
  drawing_.forget();
  taken_ = true;
}

bool TerminalKeyboard::give_back(std::string_view text) {
  if (!taken_) {
    return true;
  }
  taken_ = false;
  // No answer of the terminal may reach the shell; but a terminal that
  // stopped reading never got the questions, and nothing waits on it; and
  // in the background every read would only stop the program again.
  if (!stalled_ && tcgetpgrp(STDIN_FILENO) == getpgrp()) {
    keys_.drain_answers();
  }
  CrashRestore::note_answers_owed(STDIN_FILENO, 0);  // no longer the program's to read
  const TerminalStopsHeld held;
  modes_.give_back();
  // Text after the terminal is given back (the last screen) starts at the
  // top left of a screen cleared first: a terminal that leaves its alternate
  // screen writes it below the shell's history, and one that has none (or
  // ignores the switch) writes it over itself, where it stands, never as a
  // second copy from wherever the cursor was.
  // A terminal without an alternate screen keeps the program's screen on
  // every way out (a signal, a stop): it is written anew there too, so that
  // the shell's prompt starts below it and not over it.
  const std::string last_screen =
      text.empty() && !has_alternate_screen_ ? rows_of(screen_) : std::string(text);
  const std::string clear = last_screen.empty() ? std::string() : strings_.clear;
  const std::string bytes = clear + strings_.give_back + last_screen;
  if (SignalWatch::termination() != 0) {
    output_.write_without_waiting(bytes);  // on the way out: nothing waits
    return false;
  }
  return output_.write_all(bytes) || SignalWatch::termination() == 0;
}

bool TerminalKeyboard::copy(std::string_view text) {
  if (strings_.clipboard.empty()) {
    return false;
  }
  clipboard_pending_ += clipboard_sequence(strings_.clipboard, text);
  return true;
}

void TerminalKeyboard::take_terminal_size() { drawing_.resize(read_terminal_size()); }

bool TerminalKeyboard::draw() {
  const std::string frame = drawing_.update(screen_, keys_.synchronized_output().value_or(false));
  const std::string bytes = take_over_pending_ + clipboard_pending_ + frame;
  take_over_pending_.clear();
  clipboard_pending_.clear();
  if (bytes.empty()) {
    return true;
  }
  if (!output_.write_all(bytes)) {
    drawing_.forget();  // what the terminal shows is not known any more
    stalled_ = SignalWatch::termination() != 0;
    return false;
  }
  return true;
}

void TerminalKeyboard::wait_for_input() {
  std::array<pollfd, 2> watched = {
      {{keys_.descriptor(), POLLIN, 0}, {signals_.wake_descriptor(), POLLIN, 0}}};
  const int ready = poll(watched.data(), watched.size(), keys_.poll_timeout());
  if (ready < 0) {
    if (errno == EINTR) {
      return;  // a signal: its flag is looked at on the next turn
    }
    input_closed();
  }
  if (ready == 0) {
    keys_.wait_expired();
    return;
  }
  if (watched[1].revents != 0) {
    signals_.drain();
  }
  if (watched[0].revents != 0) {
    try {
      keys_.read_available();
    } catch (const InputClosed&) {
      input_closed();  // end of input, or the terminal hung up
    }
  }
}

void TerminalKeyboard::input_closed() const {
  if (const int signal_number = SignalWatch::termination(); signal_number != 0) {
    throw TerminationRequested(signal_number);
  }
  // A hung-up terminal refuses even to tell its modes; its SIGHUP may not
  // have come yet.
  termios modes{};
  if (signals_.catches(SIGHUP) && tcgetattr(STDIN_FILENO, &modes) != 0 && errno == EIO) {
    throw TerminationRequested(SIGHUP);
  }
  throw InputClosed();
}

}  // namespace tarvesto
