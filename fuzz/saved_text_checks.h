// Checks of a table file's whole text, the table and its history of undo
// and redo (poly/saved_text.h), for their fuzzer and its tests.
//
// The history is comments to the table: whatever a text holds, the table
// read with its history is the table that the table text's reader reads
// alone, a text that reader refuses is refused for the same fault on the
// same line, and a refusal of the history itself stands on a "#" line and
// says that it is the history's. Whatever is accepted, the writer's text of
// that table and history stays within the limit, reads back as the same
// table and the same levels bit for bit, and is written the same again.
// A table and a history can also be made straight from bytes, to check the
// writer on values no text spells.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "poly/saved_text.h"

namespace tarvesto::fuzz {

/// The reader and the writer under test: the real ones, or broken ones that
/// a test hands in to see the checks fail.
struct SavedTextFormat {
  SavedTextReading (*read)(std::string_view) = text_to_saved;
  std::string (*write)(const PolynomialTable&, const TableHistory&) = saved_text;
};

/// What is wrong in reading the text and writing back what was read; empty
/// when nothing is.
std::vector<std::string> find_saved_text_faults(std::string_view text,
                                                const SavedTextFormat& format = {});

/// A table and a history made from bytes: a count of levels to undo and to
/// redo, then each level's command and table, then the table itself (each
/// table as table_text_checks.h's table_from_bytes makes it).
struct TableAndHistory {
  PolynomialTable table;
  TableHistory history;
};
TableAndHistory saved_from_bytes(std::span<const std::uint8_t> bytes);

/// What is wrong in writing the table and history and reading them back.
std::vector<std::string> find_saved_round_trip_faults(const TableAndHistory& saved,
                                                      const SavedTextFormat& format = {});

/// The faults in one input of the fuzzer (text_fuzzer_input.h): its text
/// or its table and history from bytes, with the real format.
std::vector<std::string> find_saved_text_input_faults(std::span<const std::uint8_t> input);

}  // namespace tarvesto::fuzz
