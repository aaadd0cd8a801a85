// tarvesto-replay: runs the calculator on key presses read from standard
// input and prints the final screen in the golden format.
//
// Each input byte is one key press, except a byte 0, which together with the
// byte after it forms one extended key (0, then the scan code). With
// --table FILE the run starts from the table and the history of undo and
// redo kept in FILE, which is read and never written. -h or --help prints the usage; any other
// argument is an error, so that a mistyped option is never taken for a silent run on whatever the
// input holds. The error names the argument with its control characters escaped.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/session.h"
#include "console/escaped_text.h"
#include "console/screen_text.h"
#include "poly/saved_text.h"
#include "poly/table_text.h"

namespace {

constexpr std::string_view usage =
    "Usage: tarvesto-replay [-h | --help] < KEYS\n"
    "       tarvesto-replay --table FILE < KEYS\n"
    "\n"
    "Runs Tarvesto on an in-memory 80x25 screen with the key presses read from\n"
    "standard input, until Esc or the end of the input, then prints the final\n"
    "screen: its 25 rows with trailing blanks removed, then one line\n"
    "'cursor ROW COLUMN visible|hidden'.\n"
    "\n"
    "Each input byte is one key press. A byte 0 and the byte after it form one\n"
    "extended key (0, then the scan code): F1 is 0 and ';'. For example:\n"
    "  printf '=1\\r1,-2,0,3.5\\r\\033' | tarvesto-replay\n"
    "u and U undo and redo, as on the main screen of tarvesto.\n"
    "\n"
    "With --table the run starts from the table kept in FILE and its history of\n"
    "undo and redo, as tarvesto FILE would; FILE is only read.\n"
    "\n"
    "Every command runs as in tarvesto, c, e and d too; c finds no clipboard\n"
    "here and says that the text can be selected.\n";

constexpr int exit_output_failed = 1;
constexpr int exit_bad_argument = 2;
constexpr int exit_bad_file = 2;

/// Answers -h and --help, alone; any other argument is an error.
int answer_arguments(int argc, char** argv) {
  const std::string_view first = argv[1];
  const bool asks_for_help = first == "-h" || first == "--help";
  if (argc == 2 && asks_for_help) {
    std::cout << usage;
    return 0;
  }
  const std::string_view wrong = asks_for_help ? std::string_view(argv[2]) : first;
  // Shown escaped: a control character in it would reach the terminal.
  std::cerr << "tarvesto-replay: unexpected argument '"
            << tarvesto::escape_control_characters(wrong) << "' (try 'tarvesto-replay --help')\n";
  return exit_bad_argument;
}

int replay_standard_input(tarvesto::PolynomialTable table, tarvesto::TableHistory history) {
  std::ios::sync_with_stdio(false);
  const std::string keys{std::istreambuf_iterator<char>(std::cin),
                         std::istreambuf_iterator<char>()};
  std::cout << tarvesto::screen_text(
      tarvesto::replay_session(keys, std::move(table), nullptr, std::move(history)).screen);
  std::cout.flush();
  return std::cout.good() ? 0 : exit_output_failed;
}

/// The start of the file, up to one byte past what the reader takes; or
/// why it cannot be read.
std::string read_table_file(const std::string& path, std::string& text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return error ? "cannot open: " + error.message() : "not a regular file";
  }
  std::ifstream file(path, std::ios::binary);
  text.resize(tarvesto::table_text_limit + 1);
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (file.bad() || (!file && !file.eof())) {
    return std::string("cannot read: ") + std::strerror(errno);
  }
  text.resize(static_cast<std::size_t>(file.gcount()));
  return {};
}

/// Replays the keys on the table kept in the file; a file that cannot be
/// read or understood is named with what is wrong, as tarvesto names it.
int replay_from_file(const std::string& path) {
  const std::string shown = tarvesto::escape_control_characters(path);
  std::string text;
  const std::string error = read_table_file(path, text);
  if (!error.empty()) {
    std::cerr << "tarvesto-replay: " << shown << ": " << error << '\n';
    return exit_bad_file;
  }
  tarvesto::SavedTextReading reading = tarvesto::text_to_saved(text);
  if (!reading.ok()) {
    const std::string line = reading.error_line > 0 ? ":" + std::to_string(reading.error_line) : "";
    std::cerr << "tarvesto-replay: " << shown << line << ": " << reading.error << '\n';
    return exit_bad_file;
  }
  return replay_standard_input(std::move(reading.table), std::move(reading.history));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--table") {
    return replay_from_file(argv[2]);
  }
  if (argc > 1) {
    return answer_arguments(argc, argv);
  }
  return replay_standard_input({}, tarvesto::TableHistory{});
}
