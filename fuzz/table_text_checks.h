// Checks of the table file's text format, for its fuzzer and its tests.
//
// A text is judged by a reference of its own, written apart from the
// reader: after a byte order mark at the start, each line is blank (blanks,
// tabs and carriage returns), a "#" line, or a letter of f g h j k l m n p
// q used once, one blank and one to nine numbers of the documented grammar
// (a sign, ".5" and "5." allowed), each with blanks, tabs and carriage
// returns around it, finite and in range, not a lone 0; the text is
// well-formed UTF-8 and at most 1 MiB. The reader must accept exactly the texts the reference
// accepts, read each polynomial into the next slot with its letter and the
// numbers' nearest values bit for bit, and put its refusal on the first line
// that the reference refuses. Whatever it accepts, the writer's text of that
// table reads back as the same table, bit for bit, and is written the same
// again. A table can also be made straight from bytes (any letters, degrees
// and finite values), to check the writer on values no text spells.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "poly/table.h"
#include "poly/table_text.h"

namespace tarvesto::fuzz {

/// The reader and the writer under test: the real ones, or broken ones
/// that a test hands in to see the checks fail.
struct TableTextFormat {
  TableTextReading (*read)(std::string_view) = text_to_table;
  std::string (*write)(const PolynomialTable&) = table_to_text;
};

/// What is wrong in reading the text and writing back what was read; empty
/// when nothing is.
std::vector<std::string> find_table_text_faults(std::string_view text,
                                                const TableTextFormat& format = {});

/// A condensed table made from bytes: a count, then for each polynomial a
/// letter, a degree and ten bytes per coefficient, made finite and
/// canonical; missing bytes are zeros.
PolynomialTable table_from_bytes(std::span<const std::uint8_t> bytes);

/// What is wrong in writing the table and reading it back.
std::vector<std::string> find_round_trip_faults(const PolynomialTable& table,
                                                const TableTextFormat& format = {});

/// The faults in one input of the fuzzer (text_fuzzer_input.h): its text
/// or its table from bytes, with the real format.
std::vector<std::string> find_table_text_input_faults(std::span<const std::uint8_t> input);

}  // namespace tarvesto::fuzz
