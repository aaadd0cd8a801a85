#include "app/command_loop.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/file_rows.h"
#include "app/help.h"
#include "app/undo_command.h"
#include "entry/replace_command.h"
#include "ops/commands.h"
#include "ops/plot_command.h"
#include "poly/display.h"

namespace tarvesto {

namespace {

constexpr int first_list_row = 3;
constexpr int legend_row = 25;
constexpr int legend_quit_column = 40;
constexpr int commands_row = 15;

void draw_title(Console& console) {
  console.clear_screen();
  console.set_cursor(1, 1);
  console.write_text("Tarvesto");
  console.end_line();
}

/// The slot number right-aligned in two columns, a full stop and a blank.
/// Put together by hand: ten of these on every main screen, and the C
/// library's formatting costs more than all the rest of a slot's row.
std::string slot_label(int slot) {
  constexpr std::size_t label_width = 2;
  const std::string number = std::to_string(slot);
  std::string label(label_width - std::min(number.size(), label_width), ' ');
  return label.append(number).append(". ");
}

void draw_slot_list(Console& console, const PolynomialTable& table) {
  for (int slot = 1; slot <= last_slot; ++slot) {
    console.set_cursor(first_list_row + slot - 1, 1);
    console.write_text(slot_label(slot));
    write_polynomial_within_row(console, table.slot(slot));
  }
}

void draw_legend(Console& console) {
  console.set_cursor(legend_row, 1);
  console.write_text("F1 - Help");
  console.tab_to(legend_quit_column);
  console.write_text("Esc - Quit");
}

std::string accepted_commands(const PolynomialTable& table) {
  std::string accepted;
  if (is_empty(table.slot(last_slot))) {
    accepted += "= ";
  }
  if (!is_empty(table.slot(1))) {
    accepted += "+ - * / ";
  }
  return accepted;
}

/// Writes the commands-accepted line and leaves the visible cursor between
/// its brackets.
void draw_commands_line(Console& console, const std::string& accepted) {
  console.set_cursor(commands_row, 1);
  console.write_text("Commands Accepted:  ");
  console.write_text(accepted);
  console.write_text("[ ]");
  console.set_cursor_column(console.cursor_column() - 2);
  console.show_cursor(true);
}

bool is_accepted(Key key, const std::string& accepted) {
  return !key.is_extended() && key.character() != ' ' &&
         accepted.find(key.character()) != std::string::npos;
}

/// The undo and redo keys, taken on every main screen but not listed among
/// the commands accepted, whose line stays as it always was.
constexpr Key undo_key = Key::of('u');
constexpr Key redo_key = Key::of('U');

constexpr Key plot_key = Key::of('v');

/// The command keys that the commands line does not list, so that the line
/// stays as it always was: like F1, each is taken but not echoed. Each
/// works on a stored polynomial, so it waits for one: "v" plots it, "c"
/// copies it out, "e" evaluates it and "d" differentiates it.
bool is_unlisted_command(Key key, const PolynomialTable& table) {
  constexpr std::string_view unlisted = "vced";
  return !key.is_extended() && key.character() != '\0' &&
         unlisted.find(key.character()) != std::string_view::npos && !is_empty(table.slot(1));
}

/// Drops every key until F1, Esc, u, U, an unlisted or an accepted command key
/// arrives. The message of the main screen, if one stands on a row, goes
/// with the first key, whichever it is.
Key wait_for_command_key(Console& console, const PolynomialTable& table,
                         const std::string& accepted, int message_row) {
  for (;;) {
    const Key key = console.poll_key();
    if (message_row != 0) {
      console.blank_row(message_row);
      message_row = 0;
    }
    if (key == keys::f1_key || key == keys::escape_key || key == undo_key || key == redo_key ||
        is_accepted(key, accepted) || is_unlisted_command(key, table)) {
      return key;
    }
  }
}

/// What a pass draws and keeps: the table and its history, where they are
/// saved and how the last save went, and the message that the last undo or
/// redo left for the screen.
struct LoopState {
  PolynomialTable& table;
  TableHistory& history;
  TableSaver* saver;
  std::string message;
  SaveOutcome saved{};
};

/// The main screen as drawn: the commands it offers and the row its
/// message stands on (0 for none).
struct DrawnMainScreen {
  std::string accepted;
  int message_row = 0;
};

/// Draws the whole main screen of a pass; the visible cursor waits between
/// the brackets. A message of undo or redo takes the message row, or the
/// row below it while that one tells how the last save went. With a file
/// the screen is shown before the table is saved, with the message rows as
/// the last save left them, so that a slow disk never holds back the
/// change; this save's outcome goes on them after it.
DrawnMainScreen draw_main_screen(Console& console, LoopState& state) {
  draw_title(console);
  draw_slot_list(console, state.table);
  if (state.saver != nullptr) {
    draw_file_name(console, state.saver->name());
  }
  draw_legend(console);
  DrawnMainScreen drawn;
  drawn.accepted = accepted_commands(state.table);
  draw_commands_line(console, drawn.accepted);
  drawn.message_row = draw_message_rows(console, state.saved, state.message);
  if (state.saver != nullptr) {
    console.show_now();
    SaveOutcome outcome = state.saver->save(state.table, state.history);
    if (outcome != state.saved) {
      state.saved = std::move(outcome);
      drawn.message_row = draw_message_rows(console, state.saved, state.message);
    }
  }
  return drawn;
}

/// Echoes the command key between the brackets and ends the line, so that
/// the command starts on row 16 with the cursor hidden.
void echo_command_key(Console& console, Key key) {
  console.show_cursor(false);
  console.write_text(std::string(1, key.character()));
  console.end_line();
}

/// A command of the main screen. Each returns the key that closed a pause
/// of its own which passes its key on, or nothing.
using Command = std::optional<Key> (*)(Console&, PolynomialTable&);

std::optional<Key> help_command(Console& console, PolynomialTable& /*table*/) {
  return show_help(console);
}

struct CommandEntry {
  Key key;
  Command run;
  /// The command whose place in the list this one's pause hands its key on
  /// from: its own, or the help page's for a page like it.
  std::size_t pauses_as;
};

constexpr std::size_t help_entry = 0;

/// The commands in the order of the pause rule below; the commands that a
/// pause's key can start end before the plot, so that no pause starts it.
constexpr std::array<CommandEntry, 10> commands = {{
    {keys::f1_key, help_command, help_entry},
    {Key::of('='), replace_command, 1},
    {Key::of('+'), add_command, 2},
    {Key::of('-'), subtract_command, 3},
    {Key::of('*'), multiply_command, 4},
    {Key::of('/'), divide_command, 5},
    {Key::of('c'), copy_command, 6},
    {Key::of('e'), evaluate_command, 7},
    {Key::of('d'), derivative_command, 8},
    {plot_key, plot_command, help_entry},
}};

constexpr std::size_t pause_started_end = 9;

/// The first command from the given place on, up to but not including the
/// end given, whose key is key; the end of the whole list when there is none.
std::size_t find_command(const std::optional<Key>& key, std::size_t from, std::size_t end) {
  while (from < end && commands.at(from).key != key) {
    ++from;
  }
  return from < end ? from : commands.size();
}

/// The pause rule: the key that closes a pause which passes its key on (the
/// help page, the refused product, the plot page) starts the first command
/// after the paused one in the list whose key it is, whether or not the main
/// screen offered it; the plot page hands its key on as the help page does.
/// So the help page's key may start "=" even on a full table and any
/// arithmetic command, while the refused product's key can start only the
/// division; any other key (the end of the list) leads to the next pass.
std::size_t command_after_pause(const std::optional<Key>& handed_back, std::size_t paused) {
  return find_command(handed_back, commands.at(paused).pauses_as + 1, pause_started_end);
}

/// Runs one command and notes in the history a change that it made to the
/// table as the main screen showed it.
std::optional<Key> run_and_record(Console& console, LoopState& state, const CommandEntry& command) {
  const PolynomialTable before = state.table;
  std::optional<Key> handed_back = command.run(console, state.table);
  condense_table(state.table);
  if (!is_same_table(before, state.table)) {
    state.history.record(before, command.key.character());
  }
  return handed_back;
}

/// Runs the command of the key, then each command that the pause rule
/// starts. Such a command starts on a freshly drawn main screen with its key
/// between the brackets, as if it had been typed there.
void run_command(Console& console, LoopState& state, Key key) {
  std::size_t index = find_command(key, 0, commands.size());
  while (index < commands.size()) {
    const std::optional<Key> handed_back = run_and_record(console, state, commands[index]);
    index = command_after_pause(handed_back, index);
    if (index < commands.size()) {
      draw_main_screen(console, state);
      echo_command_key(console, *handed_back);
    }
  }
}

/// One pass; returns false when Esc asks the loop to end.
bool run_pass(Console& console, LoopState& state) {
  condense_table(state.table);
  const DrawnMainScreen drawn = draw_main_screen(console, state);
  state.message.clear();
  const Key key = wait_for_command_key(console, state.table, drawn.accepted, drawn.message_row);
  console.show_cursor(false);
  if (key == keys::escape_key) {
    return false;
  }
  if (key == undo_key || key == redo_key) {
    state.message = key == undo_key ? undo_command(state.table, state.history)
                                    : redo_command(state.table, state.history);
    return true;
  }
  if (is_accepted(key, drawn.accepted)) {
    echo_command_key(console, key);
  }
  run_command(console, state, key);
  return true;
}

}  // namespace

void run_command_loop(Console& console, PolynomialTable& table, TableHistory& history,
                      TableSaver* saver) {
  LoopState state{table, history, saver, {}, {}};
  while (run_pass(console, state)) {
  }
}

void run_command_loop(Console& console, PolynomialTable& table, TableSaver* saver) {
  TableHistory history;
  run_command_loop(console, table, history, saver);
}

}  // namespace tarvesto
