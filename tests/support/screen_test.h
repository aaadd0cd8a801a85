// Helpers for screen tests: run scripted keys and look at the rows left.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/session.h"
#include "console/keyboard.h"
#include "console/keys.h"

namespace tarvesto::testing {

/// Builds a key script; "\\0" in a C++ literal is awkward, so keys are
/// spelled with these, extended ones by their names in keys::scan.
using keys::extended;
inline const std::string f1{keys::f1};
inline const std::string enter = "\r";
inline const std::string escape = "\x1b";
inline const std::string backspace = "\b";

/// The script of a paste of the text.
inline std::string pasted(std::string_view text) {
  return std::string(script_paste_start) + std::string(text) + std::string(script_paste_end);
}

/// One row of the screen (1 to 25) as the golden format writes it.
std::string row(const SessionResult& result, int row);

/// The polynomial list row of a slot (1 to 10), that is row slot + 2.
std::string slot_row(const SessionResult& result, int slot);

/// Rows (1 to 25) and what each must read, trailing blanks removed.
using ExpectedRows = std::vector<std::pair<int, std::string>>;

/// Expects each of the rows to read as given, naming the row that does not.
void expect_rows(const SessionResult& result, const ExpectedRows& rows);

}  // namespace tarvesto::testing
