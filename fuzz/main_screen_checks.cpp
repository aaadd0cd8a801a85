#include "main_screen_checks.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace tarvesto::fuzz {

namespace {

constexpr int first_list_row = 3;
constexpr int commands_row = 15;
constexpr int legend_row = 25;
constexpr std::string_view commands_prefix = "Commands Accepted:  ";
constexpr std::string_view legend = "F1 - Help                              Esc - Quit";

std::string slot_label(int slot) {
  std::array<char, 8> label{};
  std::snprintf(label.data(), label.size(), "%2d. ", slot);
  return label.data();
}

bool rows_are_blank(const ScreenSnapshot& screen, int first, int last) {
  for (int row = first; row <= last; ++row) {
    if (!screen.row(row).empty()) {
      return false;
    }
  }
  return true;
}

/// Each slot row starts with its label; trailing blanks are trimmed, so
/// the label of an empty row lacks its blank.
bool rows_are_labelled(const ScreenSnapshot& screen) {
  for (int slot = 1; slot <= last_slot; ++slot) {
    const std::string label = slot_label(slot);
    const std::string row = screen.row(first_list_row + slot - 1);
    if (row.compare(0, label.size() - 1, label, 0, label.size() - 1) != 0) {
      return false;
    }
  }
  return true;
}

/// What the main screen offers, by how many polynomials the table holds:
/// "=" while there is room for one more, the arithmetic while there is one
/// to work on. Written out case by case, so that the check does not repeat
/// the command loop's own test of slots 10 and 1.
constexpr std::array<std::string_view, last_slot + 1> offered_by_count = {
    "= ",         "= + - * / ", "= + - * / ", "= + - * / ", "= + - * / ", "= + - * / ",
    "= + - * / ", "= + - * / ", "= + - * / ", "= + - * / ", "+ - * / "};

std::string expected_commands(const PolynomialTable& table) {
  std::size_t stored = 0;
  for (int slot = 1; slot <= last_slot; ++slot) {
    stored += is_empty(table.slot(slot)) ? 0 : 1;
  }
  return std::string(offered_by_count.at(stored));
}

void check_slot_names(const ScreenSnapshot& screen, const PolynomialTable& table,
                      std::vector<std::string>& faults) {
  for (int slot = 1; slot <= last_slot; ++slot) {
    const Slot& shown = table.slot(slot);
    if (is_empty(shown)) {
      continue;
    }
    // "(x) =" and not "(x) = ": rows are read right-trimmed, and a
    // polynomial whose coefficients are all 0 shows no term after it.
    const std::string start = slot_label(slot) + shown.letter + "(x) =";
    if (!screen.row(first_list_row + slot - 1).starts_with(start)) {
      faults.push_back("the row of slot " + std::to_string(slot) + " does not start with \"" +
                       start + "\"");
    }
  }
}

}  // namespace

bool is_waiting_for_command(const ScreenSnapshot& screen) {
  return screen.cursor_visible && screen.cursor_row == commands_row &&
         screen.row(1) == "Tarvesto" && screen.row(2).empty() && rows_are_labelled(screen) &&
         screen.row(commands_row).starts_with(commands_prefix) &&
         rows_are_blank(screen, commands_row + 1, legend_row - 1) &&
         screen.row(legend_row) == legend;
}

std::vector<std::string> find_main_screen_faults(const ScreenSnapshot& screen,
                                                 const PolynomialTable& table) {
  std::vector<std::string> faults;
  const std::string accepted = expected_commands(table);
  const std::string line = std::string(commands_prefix) + accepted + "[ ]";
  if (screen.row(commands_row) != line) {
    faults.push_back("row 15 reads \"" + screen.row(commands_row) + "\", not \"" + line + "\"");
  }
  const auto bracket_column = static_cast<int>(commands_prefix.size() + accepted.size()) + 2;
  if (screen.cursor_column != bracket_column) {
    faults.push_back("the cursor waits in column " + std::to_string(screen.cursor_column) +
                     ", not " + std::to_string(bracket_column));
  }
  check_slot_names(screen, table, faults);
  return faults;
}

}  // namespace tarvesto::fuzz
