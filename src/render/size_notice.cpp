/*
 * Words the notice and breaks text into rows of bounded width. Wrapping first splits the text into
 * views of its words, then packs them greedily into rows, so several blanks between words shrink
 * to one and those at either end vanish.
 */
#include "render/size_notice.h"

#include <algorithm>

#include "console/screen.h"

namespace tarvesto {

namespace {

/// The words of the text, split at blanks.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
      break;
    }
    text.remove_prefix(start);
    // For the last word find gives npos, which min turns into the length of what is left.
    const std::size_t end = std::min(text.find(' '), text.size());
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return words;
}

}  // namespace

std::string size_notice(TerminalSize size) {
  const std::string columns = std::to_string(Screen::columns);
  const std::string rows = std::to_string(Screen::rows - 1);
  return columns + "x" + rows + " or more needed (this one is " + std::to_string(size.columns) +
         "x" + std::to_string(size.rows) + "): Tarvesto needs a terminal of at least " + columns +
         " columns and " + rows + " rows";
}

std::vector<std::string> wrap_at_blanks(std::string_view text, int width) {
  // A width of 0 or less counts as 1, so the cutting loop below takes at least one character each
  // round and ends.
  const auto limit = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> rows;
  std::string row;
  for (std::string_view word : words_of(text)) {
    if (!row.empty() && row.size() + 1 + word.size() > limit) {
      rows.push_back(row);
      row.clear();
    }
    if (!row.empty()) {
      row += ' ';
    }
    // The row is empty whenever this loop is entered. With a limit of 4, "abcdefghij" gives the
    // rows "abcd" and "efgh", and "ij" stays open for the next word.
    while (row.size() + word.size() > limit) {  // only a word longer than a row
      const std::size_t room = limit - row.size();
      rows.push_back(row + std::string(word.substr(0, room)));
      row.clear();
      word.remove_prefix(room);
    }
    row += word;
  }
  if (!row.empty()) {
    rows.push_back(row);
  }
  return rows;
}

}  // namespace tarvesto
