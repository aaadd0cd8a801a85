#include "app/command_loop.h"

#include <array>
#include <cstdio>
#include <string>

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
    write_polynomial(console, table, slot, true);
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

bool is_accepted(const std::string& key, const std::string& accepted) {
  return !key.empty() && key != " " && accepted.find(key) != std::string::npos;
}

/// Drops every key until F1, Esc or an accepted command key arrives.
std::string wait_for_command_key(Console& console, const std::string& accepted) {
  for (;;) {
    std::string key = console.poll_key();
    if (key == keys::f1 || key == std::string(1, keys::escape) || is_accepted(key, accepted)) {
      return key;
    }
  }
}

void run_command(Console& console, PolynomialTable& table, std::string& key) {
  if (key == keys::f1) {
    key = show_help(console);
  }
  if (key == "=") {
    replace_command(console, table);
  }
  if (key == "+") {
    add_command(console, table);
  }
  if (key == "-") {
    subtract_command(console, table);
  }
  if (key == "*") {
    multiply_command(console, table, key);
  }
  if (key == "/") {
    divide_command(console, table);
  }
}

/// One pass; returns false when Esc asks the loop to end.
bool run_pass(Console& console, PolynomialTable& table) {
  draw_title(console);
  condense_table(table);
  draw_slot_list(console, table);
  draw_legend(console);
  const std::string accepted = accepted_commands(table);
  draw_commands_line(console, accepted);
  std::string key = wait_for_command_key(console, accepted);
  console.show_cursor(false);
  if (key == std::string(1, keys::escape)) {
    return false;
  }
  if (is_accepted(key, accepted)) {
    console.write_text(key);
    console.end_line();
  }
  run_command(console, table, key);
  return true;
}

}  // namespace

void run_command_loop(Console& console, PolynomialTable& table) {
  console.clear_function_keys();
  while (run_pass(console, table)) {
  }
}

}  // namespace tarvesto
