// A program run in a pseudo-terminal, its output read by a terminal emulator.
//
// The session opens a pseudo-terminal, starts the program on its slave side
// as the leader of a new session (so the terminal is its controlling one and
// sends it SIGINT, SIGWINCH and SIGHUP as a real one would), and feeds all
// that the program writes into libvterm. Writing and reading go together:
// while keys wait to be written the session keeps reading, so neither side
// can fill the other's buffer and block. Every wait blocks in poll until
// output comes, the condition holds or a generous deadline passes: nothing
// relies on a fixed sleep to be in step with the program.
//
// The session keeps every byte that went into the terminal's input (keys
// and the emulator's answers alike, in the order the program can read
// them) with the time it went, so that a test can hand the session on to
// be replayed elsewhere.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "harness/emulator.h"
#include "harness/process_usage.h"

namespace tarvesto::harness {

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
  /// More NAME=value entries for the program's environment, after TERM,
  /// LC_ALL and PATH.
  std::vector<std::string> environment{};
  /// Rewrites the emulator's answers before they go to the program (into
  /// their 8-bit form, say, or into nothing for a terminal that never
  /// answers); empty: they go as they are.
  std::function<std::string(const std::string&)> rewrite_answers{};
  /// How long each answer takes to reach the program, as over a slow link.
  std::chrono::milliseconds answer_delay{0};
  /// False for a terminal that ignores the switch to an alternate screen
  /// (GNU screen as installed), whatever its entry says.
  bool alternate_screen = true;
};

/// Bytes that went into the terminal's input in one write.
struct WrittenInput {
  /// When, counted from the start of the program.
  std::chrono::microseconds after{0};
  std::string bytes;
};

class PtySession {
 public:
  explicit PtySession(const SessionOptions& options = {});
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  /// Kills the program if it still runs.
  ~PtySession();

  /// Types bytes on the terminal's keyboard; returns once all are written,
  /// reading the program's output meanwhile.
  void send(std::string_view bytes);
  /// Reads what the program wrote, waiting up to the given time for it.
  void pump(std::chrono::milliseconds wait);
  /// Reads output until the condition holds; false if the deadline passed.
  bool wait_until(const std::function<bool()>& condition,
                  std::chrono::milliseconds deadline = default_deadline);
  /// Waits until a row (1-based, trailing blanks removed) reads the text.
  bool wait_for_row(int row, std::string_view text);
  /// Waits until the text stands somewhere in the screen text.
  bool wait_for_text(std::string_view text);
  /// Reads output until none has come for the quiet time.
  void read_until_quiet(std::chrono::milliseconds quiet);
  /// Keeps the terminal's answers to the program's requests back, as a
  /// slow link would, until release_answers.
  void hold_answers();
  /// Sends the answers held back and stops holding them; returns how many
  /// bytes they were.
  std::size_t release_answers();

  /// One emulated row in UTF-8 with trailing blanks removed.
  [[nodiscard]] std::string row(int row) const { return emulator_.row(row); }
  /// The character in a cell (1-based); blank cells are U+0020.
  [[nodiscard]] char32_t cell(int row, int column) const { return emulator_.cell(row, column); }
  /// Every row, one per line: what failure messages show.
  [[nodiscard]] std::string screen_text() const;
  [[nodiscard]] int cursor_row() const { return emulator_.cursor_row(); }
  [[nodiscard]] int cursor_column() const { return emulator_.cursor_column(); }
  [[nodiscard]] bool cursor_visible() const { return emulator_.cursor_visible(); }
  [[nodiscard]] bool alternate_screen() const { return emulator_.alternate_screen(); }
  /// The rows scrolled off the top of the normal screen, oldest first.
  [[nodiscard]] const std::vector<std::string>& scrolled_off() const {
    return emulator_.scrolled_off();
  }
  [[nodiscard]] int rows() const { return emulator_.rows(); }
  [[nodiscard]] int columns() const { return emulator_.columns(); }
  [[nodiscard]] const Emulator& emulator() const { return emulator_; }
  /// True while answers of the emulator wait out their delay.
  [[nodiscard]] bool answers_in_flight() const { return !delayed_answers_.empty(); }
  /// What the next program on the terminal (a shell) would read now: every
  /// byte in the terminal's input that nobody has read.
  [[nodiscard]] std::string unread_input() const;
  /// Every byte the program wrote so far.
  [[nodiscard]] const std::string& output() const { return output_; }
  /// Every byte written into the terminal's input so far, write by write.
  [[nodiscard]] const std::vector<WrittenInput>& input_written() const { return input_written_; }
  /// What the session was started with.
  [[nodiscard]] const SessionOptions& options() const { return options_; }
  /// True when the program is tarvesto itself (with or without arguments).
  [[nodiscard]] bool runs_tarvesto() const;

  /// Stops or starts reading what the program writes, as a terminal on a
  /// stalled link does: while stopped, the program's writes fill the
  /// pseudo-terminal's buffer and then wait. Keys are still written.
  void set_reading(bool reading) { reading_ = reading; }
  /// How many bytes typed the program has not read yet (they stay).
  [[nodiscard]] int queued_input() const;
  /// How many bytes the program wrote that the session has not read yet.
  [[nodiscard]] int queued_output() const;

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
  /// It returns as soon as the program has ended, then reads what the
  /// program wrote just before, which belongs to the screen too.
  std::optional<int> wait_for_exit(std::chrono::milliseconds deadline = default_deadline);
  /// When the program was seen to end (valid once wait_for_exit succeeded).
  [[nodiscard]] std::chrono::steady_clock::time_point exit_time() const { return exit_time_; }
  /// The ended program's resource use. Its ru_maxrss also counts the forked
  /// copy of the caller before exec replaced it; usage().peak_resident_kib
  /// is the program's own.
  [[nodiscard]] const rusage& exit_resources() const { return exit_resources_; }
  /// Processor time the program has used so far, in clock ticks.
  [[nodiscard]] long cpu_ticks() const { return usage().cpu_ticks; }
  /// Processor time, wake-ups and memory of the running program.
  [[nodiscard]] ProcessUsage usage() const { return read_process_usage(pid_); }

 private:
  void start(const SessionOptions& options);
  /// Reads what came and writes what waits, blocking up to the timeout for
  /// either; true when output was read.
  bool transfer(int timeout_ms);
  void read_output();
  void write_pending();
  /// Blocks until the program has ended or the deadline passed.
  bool reap(std::chrono::steady_clock::time_point end);

  int master_ = -1;
  /// Kept open so that the modes can still be read after the program ended.
  int slave_ = -1;
  pid_t pid_ = -1;
  /// Readable once the program has ended: waiting on it needs no timer.
  int pid_descriptor_ = -1;
  std::optional<int> status_;
  std::chrono::steady_clock::time_point exit_time_{};
  rusage exit_resources_{};
  termios initial_modes_{};
  SessionOptions options_;
  std::chrono::steady_clock::time_point started_{};
  Emulator emulator_;
  std::string output_;
  std::vector<WrittenInput> input_written_;
  /// Keys and replies not yet taken by the terminal.
  std::string pending_input_;
  bool reading_ = true;
  std::function<std::string(const std::string&)> rewrite_answers_;
  std::chrono::milliseconds answer_delay_{0};
  /// Answers on their way, with the time each reaches the terminal's input.
  std::deque<std::pair<std::chrono::steady_clock::time_point, std::string>> delayed_answers_;
  /// Moves the delayed answers that are due into the input.
  void release_due_answers();
  /// The timeout, shortened to when the next delayed answer is due.
  [[nodiscard]] int until_next_answer(int timeout_ms) const;
  /// While set, the emulator's answers go to held_answers_ instead.
  bool holding_answers_ = false;
  std::string held_answers_;
};

/// The wait status of a program that ended by that signal.
bool ended_by_signal(int status, int signal_number);
/// The wait status of a program that exited with that code.
bool exited_with(int status, int code);
/// True when the two sets of terminal modes agree in every field.
bool same_modes(const termios& a, const termios& b);

}  // namespace tarvesto::harness
