// tarvesto-replay: runs the calculator on key presses read from standard
// input and prints the final screen in the golden format.
//
// Each input byte is one key press, except a byte 0, which together with the
// byte after it forms one extended key (0, then the scan code). -h or --help
// prints the usage; any other argument is an error, so that a mistyped
// option is never taken for a silent run on whatever the input holds. The
// error names the argument with its control characters escaped.
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/session.h"
#include "console/escaped_text.h"
#include "console/screen_text.h"

namespace {

constexpr std::string_view usage =
    "Usage: tarvesto-replay [-h | --help] < KEYS\n"
    "\n"
    "Runs Tarvesto on an in-memory 80x25 screen with the key presses read from\n"
    "standard input, until Esc or the end of the input, then prints the final\n"
    "screen: its 25 rows with trailing blanks removed, then one line\n"
    "'cursor ROW COLUMN visible|hidden'.\n"
    "\n"
    "Each input byte is one key press. A byte 0 and the byte after it form one\n"
    "extended key (0, then the scan code): F1 is 0 and ';'. For example:\n"
    "  printf '=1\\r1,-2,0,3.5\\r\\033' | tarvesto-replay\n";

constexpr int exit_output_failed = 1;
constexpr int exit_bad_argument = 2;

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

int replay_standard_input() {
  std::ios::sync_with_stdio(false);
  const std::string keys{std::istreambuf_iterator<char>(std::cin),
                         std::istreambuf_iterator<char>()};
  std::cout << tarvesto::screen_text(tarvesto::replay_session(keys).screen);
  std::cout.flush();
  return std::cout.good() ? 0 : exit_output_failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    return answer_arguments(argc, argv);
  }
  return replay_standard_input();
}
