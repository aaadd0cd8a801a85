#include "frame_bytes.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/escaped_text.h"
#include "figure_table.h"
#include "frame_check.h"
#include "recorded_frames.h"
#include "shortest_update.h"

namespace tarvesto::bench {

namespace {

using namespace std::string_view_literals;

constexpr double bytes_goal = 1.10;
/// Output that has not come this long after the frame stood is not part of it.
constexpr std::chrono::milliseconds quiet{30};

/// Keys, and the kind of frame that the last of them brings (none: the
/// frame is only a way there).
struct Segment {
  std::string_view keys;
  std::string_view frame;
};

/// One session through every kind of frame: f = x^2 + 1 and g = x - 1
/// typed, every command and its answers, each way back to the main screen.
const std::vector<Segment>& segments() {
  static const std::vector<Segment> list = {
      {"=", "command key opening its dialogue (=)"},
      {"1", "a digit at a prompt"},
      {"\r", "answer to the slot prompt (the entry opens)"},
      {"1", "a key in the coefficient entry"},
      {",0,1", ""},
      {"\r", "back to the main screen from the entry"},
      {"=2\r1,-1\r", ""},
      {"+", "command key opening its dialogue (+)"},
      {"1", ""},
      {"\r", "answer to the first operand prompt"},
      {"2", ""},
      {"\r", "result screen: the sum"},
      {"\r", "back to the main screen from a result, discarded"},
      {"-1\r2", ""},
      {"\r", "result screen: the difference"},
      {"3", ""},
      {"\r", "back to the main screen from a result, stored"},
      {"*1\r2", ""},
      {"\r", "result screen: the product"},
      {"\r", ""},
      {"/", "command key opening its dialogue (/)"},
      {"1\r2", ""},
      {"\r", "result screen: the division with its fraction"},
      {"\r", "back to the main screen from the division"},
      {"=4\r1,0,0,0,0,0\r*4\r4", ""},
      {"\r", "result screen: the refused product"},
      {"x", "back to the main screen from the refusal"},
      {"/1\r0", ""},
      {"\r", "result screen: division by zero"},
      {"x", "back to the main screen from division by zero"},
      {"\0;"sv, "the help page"},
      {"x", "back to the main screen from the help page"},
      {"=1\r", ""},
      {"\r", "back to the main screen after erasing the first polynomial"},
  };
  return list;
}

std::string compared(std::size_t bytes, std::size_t bound, bool checked) {
  const double ratio = static_cast<double>(bytes) / static_cast<double>(bound);
  std::string text = "shortest " + std::to_string(bound) + " (" + fixed(ratio, 2) + "x)" +
                     (checked ? ", checked" : ", CHECK FAILED");
  if (ratio <= bytes_goal) {
    return text + "; goal <= 1.10x: met";
  }
  return text + "; goal <= 1.10x: MISSED by " + fixed((ratio / bytes_goal - 1) * 100, 0) + "%";
}

/// The brackets of synchronized output where a terminal that has it
/// would otherwise show the frame half drawn: over two rows or more.
std::size_t brackets_that_pay(const Screen& before, const Screen& after, bool synchronized) {
  constexpr std::size_t brackets = 16;  // ESC [ ? 2026 h and ESC [ ? 2026 l
  int rows = 0;
  for (int row = 1; row <= Screen::rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      if (before.cell(row, column) != after.cell(row, column)) {
        ++rows;
        break;
      }
    }
  }
  return synchronized && rows >= 2 ? brackets : 0;
}

std::string name_of(std::string_view frame, const FrameBytesOptions& options) {
  return std::string(options.synchronized ? "bytes, synchronized output: " : "bytes: ") +
         std::string(frame);
}

/// What the program wrote for one frame, and in how many write calls.
struct FrameOutput {
  std::string bytes;
  long writes = 0;
};

void print_bytes(std::string_view frame, const FrameOutput& output, const Screen& before,
                 const Screen& after, const FrameBytesOptions& options) {
  // The bound starts where the terminal really stands: a hidden cursor
  // wherever the last frame left it, maybe waiting to wrap.
  const std::string bound =
      shortest_update(before, after, options.terminal, !before.cursor_visible());
  const bool checked = update_is_right(before, after, bound, options.terminal);
  const std::size_t brackets = brackets_that_pay(before, after, options.synchronized);
  print_figure(std::cout, name_of(frame, options),
               std::to_string(output.bytes.size()) + " bytes in " + std::to_string(output.writes) +
                   (output.writes == 1 ? " write" : " writes"),
               (brackets > 0 ? "brackets 16 and " : "") +
                   compared(output.bytes.size(), bound.size() + brackets, checked));
  if (options.show_bytes) {
    std::cerr << frame << ":\n  program:  " << escape_control_characters(output.bytes)
              << "\n  shortest: " << escape_control_characters(bound) << '\n';
  }
}

/// The first frame: what comes before the clear sets the terminal up (the
/// alternate screen, keypad mode, the status request); from the clear on,
/// the frame is drawn on a terminal whose contents were unknown, so its
/// bound is a clear and the shortest update from blank.
void print_first_frame(const FrameOutput& output, const Screen& frame,
                       const FrameBytesOptions& options) {
  const std::string_view clear = options.terminal.clear_screen();
  const std::size_t start = output.bytes.find(clear);
  const std::size_t set_up = start == std::string::npos ? 0 : start;
  const std::string drawn = shortest_update(blank_terminal(), frame, options.terminal);
  const bool checked = update_is_right(blank_terminal(), frame, drawn, options.terminal);
  const std::size_t brackets = options.synchronized ? 16 : 0;
  print_figure(
      std::cout, name_of("the first frame", options),
      std::to_string(output.bytes.size() - set_up) + " bytes after " + std::to_string(set_up) +
          " of set-up, " + std::to_string(output.writes) +
          (output.writes == 1 ? " write" : " writes") + " in all",
      std::string(brackets > 0 ? "brackets 16, " : "") + "clear and " +
          compared(output.bytes.size() - set_up, brackets + clear.size() + drawn.size(), checked));
  if (options.show_bytes) {
    std::cerr << "the first frame:\n  program:  " << escape_control_characters(output.bytes)
              << "\n  shortest: " << escape_control_characters(clear)
              << escape_control_characters(drawn) << '\n';
  }
}

/// Types one key and takes what the program wrote for its frame.
FrameOutput bytes_of_frame(harness::PtySession& session, const std::string& key,
                           const Screen& frame) {
  session.read_until_quiet(quiet);
  const std::size_t before = session.output().size();
  const long writes = session.usage().write_calls;
  type_and_wait(session, key, frame);
  session.read_until_quiet(quiet);
  return {session.output().substr(before), session.usage().write_calls - writes};
}

}  // namespace

void measure_frame_bytes(const Programs& programs, const FrameBytesOptions& options) {
  std::string keys;
  std::vector<std::size_t> measured;  // the index of each segment's last key
  for (const Segment& segment : segments()) {
    keys += segment.keys;
    measured.push_back(record_frames(keys).keys.size() - 1);
  }
  const RecordedSession session = record_frames(keys);
  harness::PtySession program(tarvesto_options(programs, options.synchronized));
  wait_for_frame(program, session.frames.at(0), "the first frame");
  program.read_until_quiet(quiet);
  print_first_frame({program.output(), program.usage().write_calls}, session.frames.at(0), options);
  std::size_t next_segment = 0;
  for (std::size_t k = 0; k < session.keys.size(); ++k) {
    const Screen& frame = session.frames.at(k + 1);
    program.read_until_quiet(quiet);
    const Screen state = terminal_state(program.emulator());
    const FrameOutput output = bytes_of_frame(program, session.keys.at(k), frame);
    if (k == measured.at(next_segment)) {
      const std::string_view name = segments().at(next_segment++).frame;
      if (!name.empty()) {
        print_bytes(name, output, state, frame, options);
      }
    }
  }
}

}  // namespace tarvesto::bench
