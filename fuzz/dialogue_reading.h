// What the screen shows of a command's dialogue, read the way a user reads
// it: which question the visible cursor answers and what has been typed so
// far, the line being typed into the coefficient entry, and the messages
// that end a command.
//
// A question is written from column 1 and its answer is typed right after
// it, so the answer is every cell from the question's end up to the cursor,
// as typed (a NUL typed by an extended key stays a NUL); cells beyond the
// cursor are not part of it, whatever an earlier answer left there. The
// coefficient entry's line starts at row 18, column 1 under
// "Enter the coefficients, separated by commas:" on row 17, and ends at the
// cursor, or on the cursor's own cell when the line fills its area.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/screen.h"

namespace tarvesto::fuzz {

enum class Command {
  none,
  replace,
  add,
  subtract,
  multiply,
  divide,
  copy,
  evaluate,
  derivative,
  plot
};

/// Which question of a command: the first (the slot question of "="), the
/// second operand (the value of x for "e"), or where to store the result.
enum class Step { first, second, store };

struct ActivePrompt {
  /// The command the question belongs to; none for the store question that
  /// "+", "-" and "*" share.
  Command command = Command::none;
  Step step = Step::first;
  int row = 0;
  /// What has been typed after the question so far.
  std::string answer;
};

/// The question the program is reading an answer to, if any.
std::optional<ActivePrompt> find_active_prompt(const Screen& screen);

/// The coefficient entry's line while the program reads it.
std::optional<std::string> find_entry_line(const Screen& screen);

enum class Message {
  none,
  out_of_range,
  division_by_zero,
  degree_refused,
  nothing_to_plot,
  zero_plotted,
  /// Not a message: the plot page, "Press any key" on row 25.
  plot_page
};

/// The message from row 19 that a "Press any key" wait shows, or the plot
/// page, if any.
Message find_message(const Screen& screen);

/// Faults of the copy page for a polynomial whose list at full precision
/// is given: a header from row 13 to 19, the list from the row below it, a
/// row saying where the list went, and "Press any key" at the end.
std::vector<std::string> find_copy_page_faults(const Screen& screen, const std::string& list);

/// One row's text, trailing blanks removed, a NUL cell read as a blank.
std::string screen_row(const Screen& screen, int row);

}  // namespace tarvesto::fuzz
