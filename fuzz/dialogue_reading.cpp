/*
 * Works out from the cells of a screen what a calculator dialogue is asking or telling, and reads
 * back what has been typed. The functions hold no state: each one looks at the given screen
 * afresh, so its result is true only until the screen changes. Rows and columns count from 1, but
 * spans of text are handled as linear cell indexes, which lets an answer run over row ends. Cursor
 * visibility splits the work: prompts and the entry line need a visible cursor, messages a hidden
 * one. Raw cells keep NULs, while whole rows are read trimmed, with NULs as blanks.
 */
#include "dialogue_reading.h"

#include <array>
#include <string_view>

namespace tarvesto::fuzz {

namespace {

constexpr std::size_t longest_answer = 255;
constexpr int rows_an_answer_spans = 5;
constexpr int coefficient_prompt_row = 17;
constexpr int message_row = 19;
constexpr std::string_view coefficient_prompt = "Enter the coefficients, separated by commas:";

// Ties a question's exact wording, trailing blanks included, to the command and step it stands
// for.
struct Question {
  std::string_view text;
  Command command;
  Step step;
};

// The two closing blanks belong to each text, because the answer is taken from the cell right
// after it. No text is the beginning of another, so at most one entry fits a row and the order
// here does not matter. A new entry must keep that true and must begin with "Enter the ", or
// question_on_row skips it.
constexpr std::array<Question, 16> questions{{
    {"Enter the number of the polynomial to replace:  ", Command::replace, Step::first},
    {"Enter the number of a polynomial to add:  ", Command::add, Step::first},
    {"Enter the number of a second polynomial:  ", Command::add, Step::second},
    {"Enter the number of a polynomial:  ", Command::subtract, Step::first},
    {"Enter the number of a polynomial to subtract from the first:  ", Command::subtract,
     Step::second},
    {"Enter the number of one multiplicand:  ", Command::multiply, Step::first},
    {"Enter the number of a second multiplicand:  ", Command::multiply, Step::second},
    {"Enter the number of the dividend:  ", Command::divide, Step::first},
    {"Enter the number of the divisor:  ", Command::divide, Step::second},
    {"Enter the number of a polynomial to plot:  ", Command::plot, Step::first},
    {"Enter the number of the polynomial to replace (nothing to trash):  ", Command::none,
     Step::store},
    {"Enter the number of the polynomial to replace (none to trash):  ", Command::divide,
     Step::store},
    {"Enter the number of the polynomial to copy:  ", Command::copy, Step::first},
    {"Enter the number of the polynomial to evaluate:  ", Command::evaluate, Step::first},
    {"Enter the value of x:  ", Command::evaluate, Step::second},
    {"Enter the number of the polynomial to differentiate:  ", Command::derivative, Step::first},
}};

/// A cell counted row by row from row 1, column 1 (0).
int cell_index(int row, int column) { return (row - 1) * Screen::columns + column - 1; }

// The inverse of cell_index: the division gives the row and the remainder the column, each moved
// back to count from 1.
unsigned char cell_at(const Screen& screen, int index) {
  return screen.cell(index / Screen::columns + 1, index % Screen::columns + 1);
}

// The end is exclusive, so equal bounds give an empty string.
std::string cells(const Screen& screen, int first, int end) {
  std::string text;
  for (int index = first; index < end; ++index) {
    text.push_back(static_cast<char>(cell_at(screen, index)));
  }
  return text;
}

/// Compared cell by cell: most rows differ at the first few characters.
bool row_starts_with(const Screen& screen, int row, std::string_view text) {
  const int start = cell_index(row, 1);
  for (std::size_t offset = 0; offset < text.size(); ++offset) {
    if (cell_at(screen, start + static_cast<int>(offset)) !=
        static_cast<unsigned char>(text[offset])) {
      return false;
    }
  }
  return true;
}

std::optional<ActivePrompt> question_on_row(const Screen& screen, int row, int cursor) {
  if (!row_starts_with(screen, row, "Enter the ")) {
    return std::nullopt;
  }
  for (const Question& question : questions) {
    const int answer_start = cell_index(row, 1) + static_cast<int>(question.text.size());
    // The cursor must stand at or after the answer's first cell, and at most 255 cells past it.
    // "Enter the value of x:  " has 23 characters, so its answer starts in column 24; with the
    // cursor in column 26 the answer is columns 24 and 25.
    if (cursor >= answer_start && cursor - answer_start <= static_cast<int>(longest_answer) &&
        row_starts_with(screen, row, question.text)) {
      return ActivePrompt{question.command, question.step, row,
                          cells(screen, answer_start, cursor)};
    }
  }
  return std::nullopt;
}

/// The coefficient entry waits for a key: the cursor below its question.
bool is_entry_line_up(const Screen& screen) {
  return screen.cursor_visible() && screen.cursor_row() > coefficient_prompt_row &&
         screen.cursor_row() < Screen::rows &&
         row_starts_with(screen, coefficient_prompt_row, coefficient_prompt);
}

}  // namespace

std::optional<ActivePrompt> find_active_prompt(const Screen& screen) {
  // The entry line is ruled out first, since a question still standing a few rows above it could
  // otherwise take the typed coefficients as its answer.
  if (!screen.cursor_visible() || is_entry_line_up(screen)) {
    return std::nullopt;
  }
  const int cursor = cell_index(screen.cursor_row(), screen.cursor_column());
  // Goes upwards from the cursor, as a long answer wraps below its question; the nearest question
  // wins. With the cursor on row 20, rows 20 down to 16 are tried.
  for (int row = screen.cursor_row(); row >= 1 && row > screen.cursor_row() - rows_an_answer_spans;
       --row) {
    if (auto prompt = question_on_row(screen, row, cursor)) {
      return prompt;
    }
  }
  return std::nullopt;
}

std::optional<std::string> find_entry_line(const Screen& screen) {
  if (!is_entry_line_up(screen)) {
    return std::nullopt;
  }
  const int start = cell_index(coefficient_prompt_row + 1, 1);
  int end = cell_index(screen.cursor_row(), screen.cursor_column());
  const int last = cell_index(Screen::scroll_rows, Screen::columns);
  const unsigned char under_cursor = cell_at(screen, end);
  // On the area's last cell the cursor's own cell may already hold the line's final character,
  // which the exclusive end would drop. A blank or NUL there counts as nothing typed.
  if (end == last && under_cursor != ' ' && under_cursor != '\0') {
    ++end;
  }
  return cells(screen, start, end);
}

Message find_message(const Screen& screen) {
  if (screen.cursor_visible()) {
    return Message::none;
  }
  if (screen_row(screen, Screen::rows) == "Press any key" &&
      screen_row(screen, 1).find("(x) = ") != std::string::npos) {
    return Message::plot_page;
  }
  const std::string first = screen_row(screen, message_row);
  // This message has its "Press any key" two rows down, not one, so it must be tested before the
  // check of the next row gives up.
  if (first == "The maximum degree supported by Tarvesto is 8" &&
      screen_row(screen, message_row + 2) == "Press any key") {
    return Message::degree_refused;
  }
  if (screen_row(screen, message_row + 1) != "Press any key") {
    return Message::none;
  }
  if (first == "The result is out of range") {
    return Message::out_of_range;
  }
  if (first == "There is no polynomial to plot") {
    return Message::nothing_to_plot;
  }
  if (first == "The polynomial is 0 for every x") {
    return Message::zero_plotted;
  }
  return first == "Cannot divide by zero" ? Message::division_by_zero : Message::none;
}

std::vector<std::string> find_copy_page_faults(const Screen& screen, const std::string& list) {
  int header = 13;
  // Without a header there is no place to read the list from, so the search ends with that single
  // fault.
  while (header <= 19 && screen_row(screen, header) != "The coefficients at full precision:") {
    ++header;
  }
  if (header > 19) {
    return {"the copy page shows no header on rows 13 to 19"};
  }
  // The list's rows, joined, start with the list: no number is split.
  std::string shown;
  // Stops once enough characters are gathered, so the last row read may add text after the list;
  // comparing only the beginning allows for that.
  for (int row = header + 1; row <= Screen::rows && shown.size() < list.size(); ++row) {
    shown += screen_row(screen, row);
  }
  std::vector<std::string> faults;
  if (!shown.starts_with(list)) {
    faults.push_back("the copy page shows \"" + shown + "\", not the list \"" + list + "\"");
  }
  if (screen.cursor_row() < 23 || screen_row(screen, screen.cursor_row()) != "Press any key") {
    faults.push_back("the copy page does not end in \"Press any key\" on row 23 to 25");
  }
  return faults;
}

std::string screen_row(const Screen& screen, int row) {
  std::string text = cells(screen, cell_index(row, 1), cell_index(row + 1, 1));
  for (char& c : text) {
    c = c == '\0' ? ' ' : c;
  }
  // On a blank row the search returns npos, and adding 1 wraps it to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace tarvesto::fuzz
