#include "terminal/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "console/code_page.h"

namespace tarvesto {

namespace {

constexpr unsigned char line_cell = 196;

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

std::string terminal_type() {
  const char* type = std::getenv("TERM");
  return type != nullptr ? type : "";
}

SCREEN* open_terminal() {
  use_tioctl(TRUE);  // the size comes from the terminal, as it does after a resize
  SCREEN* terminal = newterm(nullptr, stdout, stdin);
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

/// A cell for a terminal without Unicode: ASCII as it is, the line cell as
/// the line-drawing character, anything else as a question mark.
chtype narrow_glyph(unsigned char byte) {
  const char32_t glyph = cp437_to_unicode(byte);
  if (glyph < 0x80) {
    return static_cast<chtype>(glyph);
  }
  return byte == line_cell ? ACS_HLINE : static_cast<chtype>('?');
}

void draw_wide_row(const Screen& screen, int row) {
  std::array<cchar_t, Screen::columns> line{};
  for (int column = 1; column <= Screen::columns; ++column) {
    const std::array<wchar_t, 2> text = {
        static_cast<wchar_t>(cp437_to_unicode(screen.cell(row, column))), L'\0'};
    setcchar(&line.at(column - 1), text.data(), A_NORMAL, 0, nullptr);
  }
  mvwadd_wchnstr(stdscr, row - 1, 0, line.data(), Screen::columns);
}

void draw_narrow_row(const Screen& screen, int row) {
  std::array<chtype, Screen::columns> line{};
  for (int column = 1; column <= Screen::columns; ++column) {
    line.at(column - 1) = narrow_glyph(screen.cell(row, column));
  }
  mvwaddchnstr(stdscr, row - 1, 0, line.data(), Screen::columns);
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(const Screen& screen)
    : screen_(screen),
      utf8_(take_character_locale()),
      terminal_(open_terminal()),
      keys_(STDIN_FILENO, STDOUT_FILENO,
            KeyInput(terminal_key_sequences(), utf8_, understands_status_request())) {
  keys_.start();
}

TerminalKeyboard::~TerminalKeyboard() {
  endwin();
  delscreen(terminal_);
}

std::string TerminalKeyboard::read_key() {
  for (;;) {
    handle_signals();
    if (std::optional<std::string> key = keys_.take_key()) {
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
  endwin();
  signals_.stop_process();
  take_terminal_size();  // the next draw takes the terminal back
}

void TerminalKeyboard::take_terminal_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  repaint_ = true;
}

void TerminalKeyboard::draw() {
  if (repaint_) {
    clearok(curscr, TRUE);
    repaint_ = false;
  }
  werase(stdscr);  // only the window: the terminal gets the difference
  if (LINES < Screen::rows || COLS < Screen::columns) {
    draw_size_notice();
  } else {
    draw_screen();
  }
  wrefresh(stdscr);
}

void TerminalKeyboard::draw_screen() {
  for (int row = 1; row <= Screen::rows; ++row) {
    if (utf8_) {
      draw_wide_row(screen_, row);
    } else {
      draw_narrow_row(screen_, row);
    }
  }
  curs_set(screen_.cursor_visible() ? 1 : 0);  // ERR where it cannot hide: carry on
  wmove(stdscr, screen_.cursor_row() - 1, screen_.cursor_column() - 1);
}

void TerminalKeyboard::draw_size_notice() {
  const std::string notice = "Tarvesto needs a terminal of at least " +
                             std::to_string(Screen::columns) + " columns and " +
                             std::to_string(Screen::rows) + " rows (this one is " +
                             std::to_string(COLS) + "x" + std::to_string(LINES) + ")";
  mvwaddstr(stdscr, 0, 0, notice.c_str());
  curs_set(0);
}

void TerminalKeyboard::wait_for_input() {
  std::array<pollfd, 2> watched = {
      {{keys_.descriptor(), POLLIN, 0}, {signals_.wake_descriptor(), POLLIN, 0}}};
  const int ready = poll(watched.data(), watched.size(), keys_.poll_timeout());
  if (ready < 0) {
    if (errno == EINTR) {
      return;  // a signal: its flag is looked at on the next turn
    }
    throw InputClosed();
  }
  if (ready == 0) {
    keys_.wait_expired();
    return;
  }
  if (watched[1].revents != 0) {
    signals_.drain();
  }
  if (watched[0].revents != 0) {
    keys_.read_available();
  }
}

}  // namespace tarvesto
