#include "app/file_rows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/code_page.h"
#include "console/escaped_text.h"
#include "console/screen.h"
#include "console/utf8.h"

namespace tarvesto {

namespace {

constexpr int title_row = 1;
/// The name ends in the last column and starts right of column 20.
constexpr auto name_room = static_cast<std::size_t>(Screen::columns - 20);
constexpr std::string_view cut_mark = "...";

/// The code point of a well-formed UTF-8 character of the given length.
char32_t code_point(std::string_view character) {
  constexpr unsigned continuation_bits = 6;
  constexpr std::array<unsigned, 5> lead_mask = {0, 0x7f, 0x1f, 0x0f, 0x07};
  auto point = static_cast<char32_t>(static_cast<unsigned char>(character[0]) &
                                     lead_mask.at(character.size()));
  for (const char next : character.substr(1)) {
    point = (point << continuation_bits) | (static_cast<unsigned char>(next) & 0x3fU);
  }
  return point;
}

/// Outside text in cells: control characters escaped, each character beyond
/// ASCII in the cell that shows it, "?" for one no cell shows or a byte
/// that is no UTF-8.
std::string cell_text(std::string_view text) {
  const std::string escaped = escape_control_characters(text);
  std::string cells;
  for (std::string_view rest = escaped; !rest.empty();) {
    const std::size_t length = std::max<std::size_t>(utf8_length(rest), 1);
    const std::string_view character = rest.substr(0, length);
    rest.remove_prefix(length);
    if (static_cast<unsigned char>(character[0]) < 0x80) {
      cells += character;
      continue;
    }
    const std::optional<unsigned char> cell =
        length > 1 ? unicode_to_cp437(code_point(character)) : std::nullopt;
    cells += cell ? static_cast<char>(*cell) : '?';
  }
  return cells;
}

}  // namespace

void draw_file_name(Console& console, std::string_view name) {
  std::string shown = cell_text(name);
  if (shown.size() > name_room) {
    shown = std::string(cut_mark) + shown.substr(shown.size() - (name_room - cut_mark.size()));
  }
  console.set_cursor(title_row, Screen::columns + 1 - static_cast<int>(shown.size()));
  console.write_text(shown);
}

int draw_message_rows(Console& console, const SaveOutcome& outcome, std::string_view message) {
  const int row = console.cursor_row();
  const int column = console.cursor_column();
  console.blank_row(main_message_row);
  console.blank_row(main_message_row + 1);
  const std::string told = outcome.failure.empty() ? cell_text(outcome.notice)
                                                   : "Not saved: " + cell_text(outcome.failure);
  if (!told.empty()) {
    draw_main_message(console, main_message_row, told);
  }
  int message_row = 0;
  if (!message.empty()) {
    message_row = main_message_row + (told.empty() ? 0 : 1);
    draw_main_message(console, message_row, message);
  }
  console.set_cursor(row, column);
  return message_row;
}

/// The whole row, so that no end of a long polynomial above shows through.
/// Cell by cell, so that the last column is written without a wrap.
void draw_main_message(Console& console, int row, std::string_view message) {
  for (int column = 1; column <= Screen::columns; ++column) {
    const auto index = static_cast<std::size_t>(column - 1);
    console.write_cell(row, column, index < message.size() ? message[index] : ' ');
  }
}

}  // namespace tarvesto
