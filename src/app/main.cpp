// tarvesto: the polynomial calculator in a real terminal.
//
// Without arguments it runs the command loop on the terminal of standard
// input and output; -h or --help and --version answer and exit. After Esc the
// terminal is given back and the last screen is written below the shell's
// history, so that it stays in view. A signal that ends the program ends it
// only after the terminal was restored, and by that same signal.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "app/command_loop.h"
#include "console/console.h"
#include "console/escaped_text.h"
#include "console/screen.h"
#include "console/screen_text.h"
#include "poly/table.h"
#include "terminal/terminal.h"

namespace {

constexpr std::string_view usage =
    "Usage: tarvesto [-h | --help | --version]\n"
    "\n"
    "Tarvesto keeps up to ten polynomials in x of degree 8 or less and adds,\n"
    "subtracts, multiplies and divides them, full screen in a terminal of at\n"
    "least 80 columns and 24 rows (80x24; 25 rows or more show every row).\n"
    "\n"
    "Keys on the main screen:\n"
    "  =        create, replace or erase a polynomial\n"
    "  + - * /  add, subtract, multiply or divide two polynomials\n"
    "  F1       help; a command key closes it and starts that command, Esc only\n"
    "           closes it\n"
    "  Esc      quit\n"
    "\n"
    "Coefficients are typed most significant first, separated by commas,\n"
    "and ended with Enter.\n";

constexpr int exit_no_terminal = 1;
constexpr int exit_bad_argument = 2;

/// Writes the last screen to standard output, one line per row, in one
/// write: through the stream line-buffered, as it is on a terminal, the
/// terminal would be handed 25.
void print_last_screen(const tarvesto::Screen& screen) {
  std::string text;
  for (int row = 1; row <= tarvesto::Screen::rows; ++row) {
    text += tarvesto::row_text(screen, row);
    text += '\n';
  }
  // Nothing has gone through the stream before it in this run.
  std::setvbuf(stdout, nullptr, _IOFBF, text.size() + 1);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

int run_in_terminal() {
  tarvesto::Screen screen;
  tarvesto::PolynomialTable table;
  try {
    {
      tarvesto::TerminalKeyboard keyboard(screen);
      tarvesto::Console console(screen, keyboard);
      tarvesto::run_command_loop(console, table);
    }  // the terminal is given back here, before the last screen is written
    print_last_screen(screen);
    return 0;
  } catch (const tarvesto::TerminationRequested& request) {
    tarvesto::end_by_signal(request.signal_number());
  } catch (const tarvesto::InputClosed&) {
    return exit_no_terminal;  // the terminal went away
  } catch (const std::exception& error) {
    std::cerr << "tarvesto: " << error.what() << '\n';
    return exit_no_terminal;
  }
}

bool asks_for_help(std::string_view argument) { return argument == "-h" || argument == "--help"; }

/// Answers -h, --help and --version, each alone; any other argument is an error.
int answer_arguments(int argc, char** argv) {
  const std::string_view first = argv[1];
  if (argc == 2 && asks_for_help(first)) {
    std::cout << usage;
    return 0;
  }
  if (argc == 2 && first == "--version") {
    std::cout << "tarvesto " << TARVESTO_VERSION << '\n';
    return 0;
  }
  const bool first_is_known = asks_for_help(first) || first == "--version";
  const std::string_view wrong = first_is_known ? std::string_view(argv[2]) : first;
  std::cerr << "tarvesto: unexpected argument '" << tarvesto::escape_control_characters(wrong)
            << "' (try 'tarvesto --help')\n";
  return exit_bad_argument;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    return answer_arguments(argc, argv);
  }
  if (!tarvesto::standard_streams_are_a_terminal()) {
    std::cerr << "tarvesto: standard input and output must be a terminal\n";
    return exit_no_terminal;
  }
  return run_in_terminal();
}
