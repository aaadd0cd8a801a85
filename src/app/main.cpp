// tarvesto: the polynomial calculator in a real terminal.
//
// It runs the command loop on the terminal of standard input and output;
// with a FILE it first opens and locks the table kept there and saves it
// after every change. -h or --help and --version answer and exit. After Esc the
// terminal is given back and the last screen is written below the shell's
// history, in the same write as the strings that give the terminal back,
// so that it stays in view. A signal that ends the program ends it only after the terminal
// was restored, and by that same signal.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_loop.h"
#include "console/console.h"
#include "console/escaped_text.h"
#include "console/screen.h"
#include "console/screen_text.h"
#include "files/file_system.h"
#include "files/table_file.h"
#include "files/table_file_error.h"
#include "poly/table.h"
#include "poly/table_history.h"
#include "poly/table_text.h"
#include "terminal/terminal.h"

namespace {

constexpr std::string_view usage =
    "Usage: tarvesto [FILE | -h | --help | --version]\n"
    "\n"
    "Tarvesto keeps up to ten polynomials in x of degree 8 or less and adds,\n"
    "subtracts, multiplies and divides them, full screen in a terminal of at\n"
    "least 80 columns and 24 rows (80x24; 25 rows or more show every row).\n"
    "With FILE the table is read from FILE (a missing one starts empty) and\n"
    "saved into it after every change; one tarvesto at a time may have it.\n"
    "FILE keeps the history of undo and redo too, after the table, on lines\n"
    "that start with #; without FILE the history lasts until the program ends.\n"
    "\n"
    "Keys on the main screen:\n"
    "  =        create, replace or erase a polynomial\n"
    "  + - * /  add, subtract, multiply or divide two polynomials\n"
    "  u        undo the last change to the table (up to 100 changes back)\n"
    "  U        redo the change undone last\n"
    "  c        copy a polynomial at full precision (to the clipboard with OSC 52\n"
    "           where the terminal takes it)\n"
    "  e        evaluate a polynomial at a value of x\n"
    "  d        differentiate a polynomial\n"
    "  v        plot a polynomial, with its roots and turning points\n"
    "  F1       help; a command key closes it and starts that command, Esc only\n"
    "           closes it\n"
    "  Esc      quit\n"
    "\n"
    "Coefficients are typed most significant first, separated by commas,\n"
    "and ended with Enter. A question takes a slot's number or the letter its\n"
    "row shows. Esc in the editor, or on an empty answer, ends the command\n"
    "with the table as it was. A paste is typed whole or not at all, and says\n"
    "why not; in the editor blanks between numbers separate them as commas.\n";

/// Plain stdio, not iostreams: the streams' start-up (their locale and
/// its facets) would be a good part of the program's own.
void print_to(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

void print_error(std::string_view text) {
  print_to(stderr, "tarvesto: " + std::string(text) + "\n");
}

constexpr int exit_no_terminal = 1;
constexpr int exit_bad_argument = 2;
constexpr int exit_not_saved = 1;

/// The last screen, one line per row.
std::string last_screen_text(const tarvesto::Screen& screen) {
  std::string text;
  for (int row = 1; row <= tarvesto::Screen::rows; ++row) {
    text += tarvesto::row_text(screen, row);
    text += '\n';
  }
  return text;
}

/// Tries the file once more after Esc. A table that its file still cannot
/// take is not lost with the program: it is written out in the file's own
/// form, ready to be kept by hand, and the program ends with a failure.
int keep_unsaved_table(const tarvesto::PolynomialTable& table,
                       const tarvesto::TableHistory& history, tarvesto::TableSaver* saver) {
  if (saver == nullptr) {
    return 0;
  }
  const std::string failure = saver->save(table, history).failure;
  if (failure.empty()) {
    return 0;
  }
  print_error(tarvesto::escape_control_characters(saver->name()) +
              ": not saved: " + tarvesto::escape_control_characters(failure));
  print_error("the table, as its file would hold it:");
  print_to(stderr, tarvesto::table_to_text(table));
  return exit_not_saved;
}

/// Ends the program at once once the terminal is back: the table file is
/// let go (a file created and never saved is removed with it), and what is
/// left to undo (signal handlers, descriptors, the runtime's own teardown)
/// the end of the process undoes without keeping the user waiting.
[[noreturn]] void end_now(int status, std::optional<tarvesto::TableFile>& file) {
  file.reset();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

/// Runs the calculator on the table and its history: those of the file,
/// or an empty table whose history lives for the sitting.
int run_in_terminal(tarvesto::PolynomialTable table, tarvesto::TableHistory history,
                    std::optional<tarvesto::TableFile>& file) {
  tarvesto::TableSaver* const saver = file ? &*file : nullptr;
  tarvesto::Screen screen;
  try {
    tarvesto::TerminalKeyboard keyboard(
        screen, file ? tarvesto::TableFile::signals_to_ignore() : std::vector<int>{});
    tarvesto::Console console(screen, keyboard, &keyboard);
    tarvesto::run_command_loop(console, table, history, saver);
    // The terminal is back and the last screen written in one write.
    keyboard.give_back_with(last_screen_text(screen));
    end_now(keep_unsaved_table(table, history, saver), file);
  } catch (const tarvesto::TerminationRequested& request) {
    tarvesto::end_by_signal(request.signal_number());
  } catch (const tarvesto::InputClosed&) {
    return exit_no_terminal;  // the terminal went away
  } catch (const std::exception& error) {
    print_error(error.what());
    return exit_no_terminal;
  }
}

bool asks_for_help(std::string_view argument) { return argument == "-h" || argument == "--help"; }

/// What is not an option is a file's name; "./-x" names a file "-x".
bool is_file_name(std::string_view argument) { return !argument.starts_with('-'); }

int refuse_argument(std::string_view wrong) {
  print_error("unexpected argument '" + tarvesto::escape_control_characters(wrong) +
              "' (try 'tarvesto --help')");
  return exit_bad_argument;
}

/// Answers -h, --help and --version, each alone; any other argument is an
/// error, and so is anything after the one FILE.
int answer_arguments(int argc, char** argv) {
  const std::string_view first = argv[1];
  if (is_file_name(first)) {
    return refuse_argument(argv[2]);
  }
  if (argc == 2 && asks_for_help(first)) {
    print_to(stdout, usage);
    return 0;
  }
  if (argc == 2 && first == "--version") {
    print_to(stdout, "tarvesto " TARVESTO_VERSION "\n");
    return 0;
  }
  const bool first_is_known = asks_for_help(first) || first == "--version";
  return refuse_argument(first_is_known ? std::string_view(argv[2]) : first);
}

bool refuse_without_terminal() {
  if (tarvesto::standard_streams_are_a_terminal()) {
    return false;
  }
  print_error("standard input and output must be a terminal");
  return true;
}

/// Opens the table file first: a file that cannot be used is reported
/// whether or not there is a terminal.
int run_with_file(const std::string& path) {
  tarvesto::FileSystem files;
  std::optional<tarvesto::TableFile> file;
  try {
    file.emplace(path, files);
  } catch (const tarvesto::TableFileError& error) {
    print_error(error.what());
    return error.exit_status();
  }
  if (refuse_without_terminal()) {
    return exit_no_terminal;
  }
  return run_in_terminal(file->table(), file->history(), file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && is_file_name(argv[1])) {
    return run_with_file(argv[1]);
  }
  if (argc > 1) {
    return answer_arguments(argc, argv);
  }
  if (refuse_without_terminal()) {
    return exit_no_terminal;
  }
  std::optional<tarvesto::TableFile> no_file;
  return run_in_terminal({}, tarvesto::TableHistory{}, no_file);
}
