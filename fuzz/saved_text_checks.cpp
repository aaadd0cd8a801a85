/*
 * Judges the reader of a file's whole text by setting it beside the reader of the table alone.
 * Both have to give the same verdict, save that the first may also refuse a history. What is
 * accepted goes to find_written_faults, which writes it, reads it and writes it again;
 * saved_from_bytes feeds that same step with values built from raw bytes. The checks stop at their
 * first fault, as later steps lean on what the earlier ones settled.
 */
#include "saved_text_checks.h"

#include <algorithm>

#include "poly/table_text.h"
#include "table_text_checks.h"
#include "text_fuzzer_input.h"

namespace tarvesto::fuzz {

namespace {

/// How many bytes make one table from bytes at most: a count, then a
/// letter, a degree and nine coefficients for each of ten polynomials.
constexpr std::size_t table_bytes = 1 + last_slot * (2 + coefficient_count * 10);

// Lines count from 1. A number past the last line gives an empty string, which fails the test for
// a leading '#', so a refusal placed there is reported.
std::string line_of(std::string_view text, int number) {
  for (int line = 1; line < number; ++line) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      return {};
    }
    text.remove_prefix(end + 1);
  }
  return std::string(text.substr(0, text.find('\n')));
}

std::string levels_difference(const HistoryLevels& read, const HistoryLevels& written,
                              const std::string& side) {
  if (read.size() != written.size()) {
    return std::to_string(read.size()) + " levels to " + side + ", not " +
           std::to_string(written.size());
  }
  for (std::size_t k = 0; k < read.size(); ++k) {
    if (read[k].command != written[k].command) {
      return "level " + std::to_string(k + 1) + " to " + side + " has another command";
    }
    if (!is_same_table(read[k].table, written[k].table)) {
      return "level " + std::to_string(k + 1) + " to " + side + " reads " +
             table_to_text(read[k].table) + "not " + table_to_text(written[k].table);
    }
  }
  return {};
}

std::string history_difference(const TableHistory& read, const TableHistory& written) {
  std::string difference = levels_difference(read.undo_levels(), written.undo_levels(), "undo");
  return difference.empty() ? levels_difference(read.redo_levels(), written.redo_levels(), "redo")
                            : difference;
}

/// The faults of the text that the writer made of a table and a history.
std::vector<std::string> find_written_faults(const PolynomialTable& table,
                                             const TableHistory& history,
                                             const SavedTextFormat& format) {
  const std::string text = format.write(table, history);
  // Measured before the reader sees the text, so that an overlong text is blamed on the writer and
  // not reported as a refusal.
  if (text.size() > table_text_limit) {
    return {"the writer's text of " + std::to_string(text.size()) + " bytes is over the limit"};
  }
  const SavedTextReading reading = format.read(text);
  if (!reading.ok()) {
    return {"the writer's text is refused on line " + std::to_string(reading.error_line) + ": " +
            reading.error};
  }
  if (!is_same_table(reading.table, table)) {
    return {"the writer's table reads back as " + table_to_text(reading.table)};
  }
  // A history within the level limit and the size limit reads back whole.
  if (history.size() <= TableHistory::default_level_limit && text.size() < table_text_limit / 2) {
    const std::string difference = history_difference(reading.history, history);
    if (!difference.empty()) {
      return {"the writer's history reads back wrong: " + difference};
    }
  }
  // Has no condition on size: a history too long for the comparison above must still come out in
  // the same bytes.
  if (format.write(reading.table, reading.history) != text) {
    return {"what the writer's text reads back as is written otherwise"};
  }
  return {};
}

}  // namespace

std::vector<std::string> find_saved_text_faults(std::string_view text,
                                                const SavedTextFormat& format) {
  const SavedTextReading reading = format.read(text);
  const TableTextReading table = text_to_table(text);
  if (!table.ok()) {
    // Being refused is not enough: message and line must match too, so a history can neither hide
    // nor displace the table's error.
    if (reading.ok() || reading.error != table.error || reading.error_line != table.error_line) {
      return {"a text that the table's reader refuses on line " + std::to_string(table.error_line) +
              " (" + table.error + ") reads otherwise"};
    }
    return {};
  }
  if (!reading.ok()) {
    // The table alone was accepted, so only the history can be to blame, and both the line and the
    // message's prefix must show it.
    if (!line_of(text, reading.error_line).starts_with('#') ||
        !reading.error.starts_with("history: ")) {
      return {"a refusal of line " + std::to_string(reading.error_line) +
              " that is no history's: " + reading.error};
    }
    return {};
  }
  if (!is_same_table(reading.table, table.table)) {
    return {"the history changed the table into " + table_to_text(reading.table)};
  }
  // Tested here because find_written_faults does not compare the levels of a history over this
  // limit.
  if (reading.history.size() > TableHistory::default_level_limit) {
    return {"a history of " + std::to_string(reading.history.size()) + " levels was kept"};
  }
  return find_written_faults(reading.table, reading.history, format);
}

TableAndHistory saved_from_bytes(std::span<const std::uint8_t> bytes) {
  std::size_t next = 0;
  // Gives 0 past the end, so even an empty input makes a value: no levels and an empty table.
  const auto byte = [&] { return next < bytes.size() ? bytes[next++] : std::uint8_t{0}; };
  const auto table = [&] {
    const std::size_t start = std::min(next, bytes.size());
    // The cap is 1 + 10 * (2 + 9 * 10) = 921 bytes. start is held to the input's length because
    // next may have passed it, and subspan needs an offset within the span.
    const std::size_t count = std::min(table_bytes, bytes.size() - start);
    // Each table takes as many bytes as it needs: its count byte says how
    // many polynomials follow, each a letter, a degree and its values.
    PolynomialTable made = table_from_bytes(bytes.subspan(start, count));
    // The bytes used are worked out from the finished table, so this sum must follow the layout
    // that table_from_bytes reads. One polynomial of degree 2 took 1 + 2 + 3 * 10 = 33 bytes.
    std::size_t used = 1;
    for (int number = 1; number <= last_slot && !is_empty(made.slot(number)); ++number) {
      used += 2 + static_cast<std::size_t>(made.slot(number).polynomial.degree + 1) * 10;
    }
    next = start + used;
    return made;
  };
  const std::string commands = "=+-*/d";
  // Up to 7 levels to undo and 3 to redo. The order of these two lines matters, since both take
  // the next byte of the input.
  HistoryLevels undo(byte() % 8U);
  HistoryLevels redo(byte() % 4U);
  for (HistoryLevels* levels : {&undo, &redo}) {
    for (HistoryLevel& level : *levels) {
      level.command = commands[byte() % commands.size()];
      level.table = table();
    }
  }
  TableAndHistory saved;
  saved.history.assign(std::move(undo), std::move(redo));
  saved.table = table();
  return saved;
}

std::vector<std::string> find_saved_round_trip_faults(const TableAndHistory& saved,
                                                      const SavedTextFormat& format) {
  return find_written_faults(saved.table, saved.history, format);
}

std::vector<std::string> find_saved_text_input_faults(std::span<const std::uint8_t> input) {
  return find_text_input_faults(
      input, [](std::string_view text) { return find_saved_text_faults(text); },
      [](std::span<const std::uint8_t> bytes) {
        return find_saved_round_trip_faults(saved_from_bytes(bytes));
      });
}

}  // namespace tarvesto::fuzz
