#include "poly/history_text.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "poly/table_text.h"

namespace tarvesto {

namespace {

constexpr std::string_view undo_mark = "# undo ";
constexpr std::string_view redo_mark = "# redo ";
constexpr std::string_view version_mark = "# tarvesto history ";

/// A history's first line of any version: the mark and a number.
bool is_version_line(std::string_view line) {
  if (!line.starts_with(version_mark) || line.size() == version_mark.size()) {
    return false;
  }
  return line.substr(version_mark.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

/// Each line of the text with "#" in front.
std::string commented(const std::string& text) {
  std::string lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines += '#';
    lines.append(text, start, end - start + 1);
    start = end + 1;
  }
  return lines;
}

std::string level_text(std::string_view mark, const HistoryLevel& level) {
  std::string text(mark);
  text += level.command;
  text += '\n';
  return text + commented(table_to_text(level.table));
}

/// A level as it is read: its mark's line and its table's lines, with the
/// line of the whole text that each came from.
struct LevelLines {
  bool redo = false;
  ChangeCommand command = '=';
  std::string table_text;
  std::vector<int> line_numbers;
};

/// What the reader keeps between lines once the history has started.
struct Reading {
  std::vector<LevelLines> levels;
};

HistoryTextReading refused(int line, std::string error) {
  HistoryTextReading result;
  result.error = "history: " + std::move(error);
  result.error_line = line;
  return result;
}

/// Reads the mark of a level; on a refusal returns why.
std::string read_mark(Reading& reading, std::string_view line, bool redo) {
  const std::string_view rest = line.substr(undo_mark.size());
  if (rest.size() != 1 || !is_change_command(rest[0])) {
    return std::string(redo ? "'# redo'" : "'# undo'") +
           " is followed by one of the commands = + - * / d";
  }
  if (!redo && !reading.levels.empty() && reading.levels.back().redo) {
    return "a level to undo after a level to redo";
  }
  reading.levels.push_back({redo, rest[0], {}, {}});
  return {};
}

/// Reads one line that starts with "#" after the history's first line.
std::string read_history_line(Reading& reading, std::string_view line, int line_number) {
  if (line.starts_with(undo_mark) || line.starts_with(redo_mark)) {
    return read_mark(reading, line, line.starts_with(redo_mark));
  }
  if (is_version_line(line)) {
    return "a second '# tarvesto history' line";
  }
  if (line.size() < 2 || line[1] == ' ' || line[1] == '\t') {
    return "a line of the history is '# undo C', '# redo C' or '#' and a polynomial line";
  }
  if (reading.levels.empty()) {
    return "a polynomial line before the first '# undo' or '# redo' line";
  }
  LevelLines& level = reading.levels.back();
  level.table_text.append(line.substr(1));
  level.table_text += '\n';
  level.line_numbers.push_back(line_number);
  return {};
}

/// The table reader's error about a level's text, the lines it names (its
/// own and, in "the letter f is already used on line N", the other one)
/// made those of the whole text. Only that form is looked into: other
/// errors quote the text, which may hold anything.
HistoryTextReading refused_level(const TableTextReading& table, const std::vector<int>& lines) {
  const auto file_line = [&lines](int level_line) {
    return lines.at(static_cast<std::size_t>(level_line - 1));
  };
  std::string error = table.error;
  constexpr std::string_view letter = "the letter ";
  constexpr std::string_view used = " is already used on line ";
  const std::size_t number = letter.size() + 1 + used.size();
  int other = 0;
  if (error.starts_with(letter) && error.compare(letter.size() + 1, used.size(), used) == 0 &&
      std::from_chars(error.data() + number, error.data() + error.size(), other).ptr ==
          error.data() + error.size()) {
    error.replace(number, std::string::npos, std::to_string(file_line(other)));
  }
  return refused(file_line(table.error_line), std::move(error));
}

/// Reads each level's table by the table text's rules. Every level is read,
/// so that a fault anywhere refuses the history, but only the newest that
/// the history keeps are kept: a megabyte of empty levels would otherwise
/// be a hundred thousand tables at once.
HistoryTextReading read_levels(const std::vector<LevelLines>& levels) {
  HistoryTextReading result;
  std::size_t undo_count = 0;
  for (const LevelLines& level : levels) {
    undo_count += level.redo ? 0 : 1;
  }
  const std::size_t limit = result.history.level_limit();
  const std::size_t excess = levels.size() > limit ? levels.size() - limit : 0;
  // The oldest levels to undo go first, then the farthest to redo.
  const std::size_t first_kept = std::min(excess, undo_count);
  const std::size_t last_kept = levels.size() - (excess - first_kept);
  HistoryLevels undo;
  HistoryLevels redo;
  for (std::size_t index = 0; index < levels.size(); ++index) {
    const LevelLines& level = levels[index];
    TableTextReading table = text_to_table(level.table_text);
    if (!table.ok()) {
      return refused_level(table, level.line_numbers);
    }
    if (index >= first_kept && index < last_kept) {
      (level.redo ? redo : undo).push_back({std::move(table.table), level.command});
    }
  }
  result.history.assign(std::move(undo), std::move(redo));
  return result;
}

}  // namespace

std::string history_to_text(const TableHistory& history, std::size_t room) {
  std::vector<std::string> levels;
  levels.reserve(history.size());
  std::size_t size = history_start.size() + 1;
  for (const HistoryLevel& level : history.undo_levels()) {
    size += levels.emplace_back(level_text(undo_mark, level)).size();
  }
  for (const HistoryLevel& level : history.redo_levels()) {
    size += levels.emplace_back(level_text(redo_mark, level)).size();
  }
  // The oldest level to undo goes first; with none left, the farthest to
  // redo, so that the levels kept still follow on from the table.
  std::size_t first = 0;
  std::size_t last = levels.size();
  const std::size_t undo_count = history.undo_levels().size();
  while (first < last && size > room) {
    size -= first < undo_count ? levels[first++].size() : levels[--last].size();
  }
  if (first == last) {
    return {};
  }
  std::string text;
  text.reserve(size);
  text += history_start;
  text += '\n';
  for (std::size_t index = first; index < last; ++index) {
    text += levels[index];
  }
  return text;
}

HistoryTextReading text_to_history(std::string_view text) {
  Reading reading;
  bool started = false;
  for (int line_number = 1; !text.empty(); ++line_number) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.starts_with('#')) {
      continue;
    }
    if (!started) {
      if (is_version_line(line) && line != history_start) {
        return refused(line_number, "a form of history that this tarvesto does not know");
      }
      started = line == history_start;
      continue;
    }
    std::string error = read_history_line(reading, line, line_number);
    if (!error.empty()) {
      return refused(line_number, std::move(error));
    }
  }
  return read_levels(reading.levels);
}

}  // namespace tarvesto
