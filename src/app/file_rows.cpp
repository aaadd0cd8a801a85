#include "app/file_rows.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "console/escaped_text.h"
#include "console/screen.h"

namespace tarvesto {

namespace {

constexpr int title_row = 1;
/// The name ends in the last column and starts right of column 20.
constexpr auto name_room = static_cast<std::size_t>(Screen::columns - 20);
constexpr std::string_view cut_mark = "...";

/// Outside text in characters that every cell shows as themselves: control
/// characters escaped, each character beyond ASCII a question mark.
std::string plain_text(std::string_view text) {
  std::string plain;
  for (const char character : escape_control_characters(text)) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x80) {
      plain += character;
    } else if ((byte & 0xc0U) != 0x80U) {
      plain += '?';  // a UTF-8 lead byte; its continuation bytes are dropped
    }
  }
  return plain;
}

void draw_file_name(Console& console, std::string_view name) {
  std::string shown = plain_text(name);
  if (shown.size() > name_room) {
    shown = std::string(cut_mark) + shown.substr(shown.size() - (name_room - cut_mark.size()));
  }
  console.set_cursor(title_row, Screen::columns + 1 - static_cast<int>(shown.size()));
  console.write_text(shown);
}

}  // namespace

bool save_and_show_file(Console& console, const PolynomialTable& table, const TableHistory& history,
                        TableSaver& saver) {
  const std::string failure = saver.save(table, history);
  draw_file_name(console, saver.name());
  if (!failure.empty()) {
    draw_main_message(console, main_message_row, "Not saved: " + plain_text(failure));
  }
  return !failure.empty();
}

/// The whole row, so that no end of a long polynomial above shows through.
void draw_main_message(Console& console, int row, std::string_view message) {
  std::string text(message.substr(0, static_cast<std::size_t>(Screen::columns)));
  text.resize(static_cast<std::size_t>(Screen::columns), ' ');
  console.set_cursor(row, 1);
  console.write_text(text);
}

}  // namespace tarvesto
