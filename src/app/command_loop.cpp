#include "app/command_loop.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/file_rows.h"
#include "app/help.h"
#include "entry/replace_command.h"
#include "ops/commands.h"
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
std::string slot_label(int slot) {
  std::array<char, 8> label{};
  std::snprintf(label.data(), label.size(), "%2d. ", slot);
  return label.data();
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

/// Commands that the row does not list, taken while a polynomial is stored:
/// copy, evaluate and the derivative.
constexpr std::string_view unlisted_commands = "ced";

/// The keys that start a command: those the row lists and, while slot 1
/// holds a polynomial, the unlisted ones.
std::string taken_keys(const PolynomialTable& table, const std::string& accepted) {
  return is_empty(table.slot(1)) ? accepted : accepted + std::string(unlisted_commands);
}

bool is_accepted(Key key, const std::string& accepted) {
  return !key.is_extended() && key.character() != ' ' &&
         accepted.find(key.character()) != std::string::npos;
}

/// Drops every key until F1, Esc or an accepted command key arrives.
Key wait_for_command_key(Console& console, const std::string& accepted) {
  for (;;) {
    const Key key = console.poll_key();
    if (key == keys::f1_key || key == keys::escape_key || is_accepted(key, accepted)) {
      return key;
    }
  }
}

/// Draws the whole main screen of a pass and returns the keys of the
/// commands it takes; the visible cursor waits between the brackets.
std::string draw_main_screen(Console& console, const PolynomialTable& table, TableSaver* saver) {
  draw_title(console);
  draw_slot_list(console, table);
  if (saver != nullptr) {
    save_and_show_file(console, table, *saver);
  }
  draw_legend(console);
  std::string accepted = accepted_commands(table);
  draw_commands_line(console, accepted);
  return taken_keys(table, accepted);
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
};

/// The commands in the order of the pause rule below.
constexpr std::array<CommandEntry, 9> commands = {{
    {keys::f1_key, help_command},
    {Key::of('='), replace_command},
    {Key::of('+'), add_command},
    {Key::of('-'), subtract_command},
    {Key::of('*'), multiply_command},
    {Key::of('/'), divide_command},
    {Key::of('c'), copy_command},
    {Key::of('e'), evaluate_command},
    {Key::of('d'), derivative_command},
}};

/// The first command from the given place on in the list whose key is key,
/// or the end of the list.
std::size_t find_command(const std::optional<Key>& key, std::size_t from) {
  while (from < commands.size() && commands[from].key != key) {
    ++from;
  }
  return from;
}

/// The pause rule: the key that closes a pause which passes its key on (the
/// help page, the refused product) starts the first command after the
/// paused one in the list whose key it is, whether or not the main screen
/// offered it. So the help page's key may start "=" even on a full table
/// and any arithmetic command, while the refused product's key can start
/// only the division; any other key (the end of the list) leads to the next
/// pass.
std::size_t command_after_pause(const std::optional<Key>& handed_back, std::size_t paused) {
  return find_command(handed_back, paused + 1);
}

/// Runs the command of the key, then each command that the pause rule
/// starts. Such a command starts on a freshly drawn main screen with its key
/// between the brackets, as if it had been typed there.
void run_command(Console& console, PolynomialTable& table, TableSaver* saver, Key key) {
  std::size_t index = find_command(key, 0);
  while (index < commands.size()) {
    const std::optional<Key> handed_back = commands[index].run(console, table);
    index = command_after_pause(handed_back, index);
    if (index < commands.size()) {
      condense_table(table);
      draw_main_screen(console, table, saver);
      echo_command_key(console, *handed_back);
    }
  }
}

/// One pass; returns false when Esc asks the loop to end.
bool run_pass(Console& console, PolynomialTable& table, TableSaver* saver) {
  condense_table(table);
  const std::string accepted = draw_main_screen(console, table, saver);
  const Key key = wait_for_command_key(console, accepted);
  console.show_cursor(false);
  if (key == keys::escape_key) {
    return false;
  }
  if (is_accepted(key, accepted)) {
    echo_command_key(console, key);
  }
  run_command(console, table, saver, key);
  return true;
}

}  // namespace

void run_command_loop(Console& console, PolynomialTable& table, TableSaver* saver) {
  while (run_pass(console, table, saver)) {
  }
}

}  // namespace tarvesto
