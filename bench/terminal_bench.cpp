// tarvesto-bench-terminal: the real program in a pseudo-terminal. Prints
// rows of the figure table: the bytes of three kinds of frame beside their
// lower bound and a full repaint, the processor time while idle, the time
// to the first complete frame, and the peak resident size.
//
// Usage: tarvesto-bench-terminal PATH-TO-TARVESTO
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/session.h"
#include "command_session.h"
#include "figure_table.h"
#include "frame_bounds.h"
#include "pty_program.h"

namespace tarvesto::bench {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr auto frame_deadline = seconds(10);
/// Output that has not come after this long is not part of the frame.
constexpr auto quiet_time = milliseconds(300);
constexpr double byte_target_ratio = 1.5;
constexpr auto idle_time = seconds(5);
constexpr int start_up_runs = 21;
constexpr double start_up_target_ms = 10;
constexpr long rss_target_kib = 8L * 1024;
constexpr int session_commands = 1000;

/// The keys as a terminal sends them: F1 as xterm's ESC O P.
std::string terminal_keys(const std::string& keys) {
  std::string bytes;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '\0' && i + 1 < keys.size() && keys[i + 1] == ';') {
      bytes += "\x1bOP";
      ++i;
    } else {
      bytes += keys[i];
    }
  }
  return bytes;
}

Screen model_after(const std::string& keys) { return replay_session(keys).screen; }

/// What a terminal shows before the program draws: blanks, cursor home.
Screen blank_terminal() {
  Screen screen;
  screen.clear();
  screen.set_cursor_visible(true);
  return screen;
}

void require(bool met, const std::string& what) {
  if (!met) {
    throw std::runtime_error("the terminal never showed " + what);
  }
}

void print_bytes(const std::string& figure, std::size_t bytes, std::size_t bound,
                 std::size_t repaint, bool targeted) {
  const double ratio = static_cast<double>(bytes) / static_cast<double>(bound);
  std::string compared = "lower bound " + std::to_string(bound) +
                         (bound > 0 ? " (" + fixed(ratio, 2) + "x)" : "") + ", full repaint " +
                         std::to_string(repaint);
  if (targeted) {
    const bool met = bound > 0 ? ratio <= byte_target_ratio : bytes == 0;
    compared += met ? "; target <= 1.5x: met" : "; target <= 1.5x: MISSED";
  }
  print_figure(std::cout, figure, std::to_string(bytes) + " bytes", compared);
}

/// Types the keys and waits until the frame they lead to is complete.
void type_and_settle(PtyProgram& program, const std::string& keys_so_far, const std::string& keys) {
  program.send(terminal_keys(keys));
  require(program.read_until_shown(model_after(keys_so_far + keys), frame_deadline),
          "the frame after " + keys);
  program.read_until_quiet(quiet_time);
}

/// Types the keys that lead up to the end of a command, then measures the
/// pass of the main screen that the last key brings.
void measure_pass(PtyProgram& program, std::string& keys, const std::string& lead_up,
                  const std::string& last_key, const std::string& figure) {
  type_and_settle(program, keys, lead_up);
  keys += lead_up;
  program.take_byte_count();
  type_and_settle(program, keys, last_key);
  print_bytes(figure, program.take_byte_count(),
              lower_bound_bytes(model_after(keys), model_after(keys + last_key)),
              full_repaint_bytes(model_after(keys + last_key)), true);
  keys += last_key;
}

/// The first frame, passes of the main screen after commands and one key
/// in the coefficient entry, then the idle time at the main screen.
void measure_frames(const std::string& path) {
  PtyProgram program(path);
  const Screen first = model_after("");
  require(program.read_until_shown(first, frame_deadline), "the first frame");
  program.read_until_quiet(quiet_time);
  print_bytes("terminal: (a) first frame", program.take_byte_count(),
              lower_bound_bytes(blank_terminal(), first), full_repaint_bytes(first), false);

  std::string keys;
  measure_pass(program, keys, "=1\r1,2,3", "\r", "terminal: (b) main screen after \"=\" stored");
  measure_pass(program, keys, "+1\r2\r3", "\r", "terminal: (b) main screen after \"+\" stored");
  measure_pass(program, keys, std::string("\0;", 2), "x",
               "terminal: (b) main screen after the help page");
  measure_pass(program, keys, "=4\r-4,0.5", "7", "terminal: (c) one key in the coefficient entry");
  type_and_settle(program, keys, "\r");
  program.take_byte_count();
  const long ticks_before = program.cpu_ticks();
  std::this_thread::sleep_for(idle_time);
  const long idle_ticks = program.cpu_ticks() - ticks_before;
  program.read_until_quiet(milliseconds(10));
  print_figure(std::cout, "terminal: idle 5 s at the main screen",
               std::to_string(idle_ticks) + " clock ticks, " +
                   std::to_string(program.take_byte_count()) + " bytes",
               idle_ticks == 0 ? "target 0: met" : "target 0: MISSED");
  program.send("\x1b");
  program.wait_for_exit(frame_deadline);
}

/// Exec to the first complete frame, over several runs: median and worst.
void measure_start_up(const std::string& path) {
  const Screen first = model_after("");
  std::vector<double> times;
  for (int run = 0; run < start_up_runs; ++run) {
    const auto start = Clock::now();
    PtyProgram program(path);
    require(program.read_until_shown(first, frame_deadline), "the first frame");
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    program.send("\x1b");
    program.wait_for_exit(frame_deadline);
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  print_figure(std::cout, "terminal: start-up, exec to first complete frame",
               fixed(median, 2) + " ms median, " + fixed(times.back(), 2) + " ms worst of " +
                   std::to_string(start_up_runs),
               median < start_up_target_ms ? "target < 10 ms: met" : "target < 10 ms: MISSED");
}

/// The 1,000-command session typed into the terminal: its speed and the
/// peak resident size of the program after it.
void measure_session(const std::string& path) {
  std::string keys = command_session_keys(session_commands);
  keys.pop_back();  // the Esc, sent once the last frame is seen
  PtyProgram program(path);
  require(program.read_until_shown(model_after(""), frame_deadline), "the first frame");
  const auto start = Clock::now();
  program.send(terminal_keys(keys));
  require(program.read_until_shown(model_after(keys), seconds(120)), "the session's end");
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  print_figure(std::cout, "terminal: 1000-command session typed",
               fixed(static_cast<double>(keys.size()) / elapsed, 0) + " keys/s",
               std::to_string(program.take_byte_count()) + " bytes written");
  program.send("\x1b");
  const long peak_kib = program.wait_for_exit(frame_deadline).ru_maxrss;
  print_figure(std::cout, "terminal: peak resident size after that session",
               fixed(static_cast<double>(peak_kib) / 1024, 2) + " MiB",
               peak_kib < rss_target_kib ? "target < 8 MiB: met" : "target < 8 MiB: MISSED");
}

}  // namespace

}  // namespace tarvesto::bench

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tarvesto-bench-terminal PATH-TO-TARVESTO\n";
    return 2;
  }
  try {
    tarvesto::bench::measure_frames(argv[1]);
    tarvesto::bench::measure_start_up(argv[1]);
    tarvesto::bench::measure_session(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "tarvesto-bench-terminal: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
