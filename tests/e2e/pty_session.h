// A program run in a pseudo-terminal, its output read by a terminal emulator.
//
// The session opens a pseudo-terminal, starts the program on its slave side
// as the leader of a new session (so the terminal is its controlling one and
// sends it SIGINT, SIGWINCH and SIGHUP as a real one would), and feeds all
// that the program writes into libvterm. Tests look at the emulated screen's
// cells, never at positions in the raw bytes, and every wait polls the
// screen until a condition holds or a generous deadline passes: no test
// relies on a fixed sleep to be in step with the program.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace tarvesto::e2e {

/// Long enough for a loaded machine; a passing test never waits it out.
inline constexpr std::chrono::milliseconds default_deadline{10000};

struct SessionOptions {
  std::string term = "xterm-256color";
  std::string locale = "C.UTF-8";
  int rows = 25;
  int columns = 80;
  /// The program and its arguments; empty means the tarvesto program.
  std::vector<std::string> command{};
  /// Signals that the program starts with ignored, as under nohup.
  std::vector<int> ignored_signals{};
};

/// What the program told the emulator about its cursor and screen buffer.
struct EmulatorProperties {
  bool cursor_visible = true;
  bool alternate_screen = false;
};

class PtySession {
 public:
  explicit PtySession(const SessionOptions& options = {});
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  /// Kills the program if it still runs.
  ~PtySession();

  /// Types bytes on the terminal's keyboard.
  void send(std::string_view bytes) const;
  /// Reads what the program wrote, waiting up to the given time for it.
  void pump(std::chrono::milliseconds wait);
  /// Reads output until the condition holds; false if the deadline passed.
  bool wait_until(const std::function<bool()>& condition,
                  std::chrono::milliseconds deadline = default_deadline);
  /// Waits until a row (1-based, trailing blanks removed) reads the text.
  bool wait_for_row(int row, std::string_view text);
  /// Waits until the text stands somewhere in the screen text.
  bool wait_for_text(std::string_view text);

  /// One emulated row in UTF-8 with trailing blanks removed.
  [[nodiscard]] std::string row(int row) const;
  /// The character in a cell (1-based); blank cells are U+0020.
  [[nodiscard]] char32_t cell(int row, int column) const;
  /// Every row, one per line: what failure messages show.
  [[nodiscard]] std::string screen_text() const;
  [[nodiscard]] int cursor_row() const;
  [[nodiscard]] int cursor_column() const;
  [[nodiscard]] bool cursor_visible() const { return properties_.cursor_visible; }
  [[nodiscard]] bool alternate_screen() const { return properties_.alternate_screen; }
  [[nodiscard]] int rows() const { return rows_; }
  [[nodiscard]] int columns() const { return columns_; }
  /// Every byte the program wrote so far.
  [[nodiscard]] const std::string& output() const { return output_; }

  /// Changes the window size as a terminal window does (SIGWINCH follows).
  void resize(int rows, int columns);
  /// Closes the terminal's side, as closing the window does.
  void hang_up();
  void send_signal(int signal_number) const;
  [[nodiscard]] pid_t pid() const { return pid_; }

  /// The modes of the terminal before the program started, and now.
  [[nodiscard]] const termios& initial_modes() const { return initial_modes_; }
  [[nodiscard]] termios current_modes() const;

  /// Waits for the program to end; its wait status, or nullopt on timeout.
  std::optional<int> wait_for_exit(std::chrono::milliseconds deadline = default_deadline);
  /// Processor time the program has used so far, in clock ticks.
  [[nodiscard]] long cpu_ticks() const;

 private:
  void start(const SessionOptions& options);
  void answer_terminal_queries();

  int master_ = -1;
  /// Kept open so that the modes can still be read after the program ended.
  int slave_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
  int rows_;
  int columns_;
  termios initial_modes_{};
  VTerm* terminal_ = nullptr;
  VTermScreen* screen_ = nullptr;
  EmulatorProperties properties_;
  std::string output_;
};

/// The wait status of a program that ended by that signal.
bool ended_by_signal(int status, int signal_number);
/// The wait status of a program that exited with that code.
bool exited_with(int status, int code);
/// True when the two sets of terminal modes agree in every field.
bool same_modes(const termios& a, const termios& b);

}  // namespace tarvesto::e2e
