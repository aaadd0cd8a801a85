#include "terminal/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "console/escaped_text.h"
#include "terminal/terminal_size.h"

namespace tarvesto {

namespace {

/// Only the character set follows the user's locale: number text must read
/// and write the same everywhere.
bool take_character_locale() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

bool has_string_capability(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && reinterpret_cast<std::intptr_t>(value) != -1;
}

/// The terminal type as a message may show it.
std::string terminal_type() {
  const char* type = std::getenv("TERM");
  return escape_control_characters(type != nullptr ? type : "");
}

/// Ctrl-S and Ctrl-Q become keys instead of stopping and starting the
/// output; the modes from before come back with the shell's.
void turn_off_flow_control() {
  termios modes{};
  if (tcgetattr(STDOUT_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
  }
}

/// What the library sends when it gives the terminal back, in its order:
/// plain attributes, the normal cursor, the keypad off, the normal screen.
std::string reset_bytes() {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    if (has_string_capability(name)) {
      bytes += tigetstr(name);
    }
  }
  return bytes;
}

/// Until it has once given the terminal back and taken it again, ncurses
/// sends every cursor move out on its own, up to 25 writes a frame. Doing
/// that round once, before anything is drawn, costs the first frame about 80
/// bytes and lets every frame after it go out in one write. The library
/// measures the terminal again when it takes it back, so this too runs
/// while it is told only a size it can hold.
void send_frames_whole() {
  endwin();
  refresh();
}

SCREEN* open_terminal() {
  // The library is told only sizes that it can hold (terminal_size.h).
  SCREEN* terminal = nullptr;
  {
    const SizeWhileOpening opening_size;
    terminal = newterm(nullptr, stdout, stdin);
    if (terminal != nullptr) {
      send_frames_whole();
    }
  }
  if (terminal == nullptr) {
    throw std::runtime_error("unknown terminal type '" + terminal_type() + "'");
  }
  if (!has_string_capability("cup")) {
    endwin();
    delscreen(terminal);
    throw std::runtime_error("the terminal type '" + terminal_type() + "' cannot place the cursor");
  }
  cbreak();  // keys one by one; Ctrl-C and Ctrl-Z still send their signals
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);  // the terminal then sends the keys as terminfo lists them
  // The key reader owns the input: ncurses is not to poll it in the middle
  // of an update, nor to cut an update short because a key is waiting.
  typeahead(-1);
  turn_off_flow_control();
  def_prog_mode();  // what a continue after SIGSTOP puts back
  return terminal;
}

/// The common sequences, then the terminal's own, which win.
std::vector<KeySequence> terminal_key_sequences() {
  std::vector<KeySequence> sequences = common_key_sequences();
  for (const KeyCapability& capability : key_capabilities()) {
    if (has_string_capability(capability.name)) {
      sequences.push_back({tigetstr(capability.name), capability.key});
    }
  }
  return sequences;
}

/// Terminals that place the cursor with ECMA-48's CUP answer its device
/// status request too; any other kind is never asked.
bool understands_status_request() {
  const char* cup = tigetstr("cup");
  return has_string_capability("cup") && std::string_view(cup).starts_with("\x1b[");
}

}  // namespace

bool standard_streams_are_a_terminal() {
  return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
}

TerminalKeyboard::TerminalKeyboard(const Screen& screen)
    : screen_(screen),
      utf8_(take_character_locale()),
      terminal_(open_terminal()),
      keys_(STDIN_FILENO, STDOUT_FILENO,
            KeyInput(terminal_key_sequences(), utf8_, understands_status_request())),
      drawing_(utf8_) {
  CrashRestore::set_reset_bytes(reset_bytes());
  take_terminal_size();
  keys_.start();
}

TerminalKeyboard::~TerminalKeyboard() {
  keys_.drain_answers();  // no answer of the terminal may reach the shell
  endwin();
  delscreen(terminal_);
}

Key TerminalKeyboard::read_key() {
  for (;;) {
    if (const KeyboardInput input = read_input(); std::holds_alternative<Key>(input)) {
      return std::get<Key>(input);
    }
  }
}

KeyboardInput TerminalKeyboard::read_input() {
  for (;;) {
    handle_signals();
    if (std::optional<KeyboardInput> key = keys_.take_key()) {
      return *key;
    }
    draw();
    wait_for_input();
  }
}

void TerminalKeyboard::handle_signals() {
  if (const int signal_number = SignalWatch::termination(); signal_number != 0) {
    throw TerminationRequested(signal_number);
  }
  if (SignalWatch::take_stop()) {
    stop();
  }
  if (SignalWatch::take_continue()) {
    // Whoever had the terminal meanwhile may have changed its modes.
    reset_prog_mode();
    take_terminal_size();
  }
  if (SignalWatch::take_resize()) {
    take_terminal_size();
  }
}

void TerminalKeyboard::stop() {
  keys_.drain_answers();
  endwin();
  signals_.stop_process();
  keys_.resume_asking();
  take_terminal_size();  // the next draw takes the terminal back
}

void TerminalKeyboard::take_terminal_size() { drawing_.resize(read_terminal_size()); }

void TerminalKeyboard::draw() { drawing_.draw(screen_); }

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
