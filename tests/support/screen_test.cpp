/*
 * Reads rows of a finished session's screen as text and compares them with the expected ones,
 * carrying on after a row that differs.
 */
#include "support/screen_test.h"

#include <gtest/gtest.h>

#include "console/screen_text.h"

namespace tarvesto::testing {

std::string row(const SessionResult& result, int row) { return row_text(result.screen, row); }

std::string slot_row(const SessionResult& result, int slot) { return row(result, slot + 2); }

void expect_rows(const SessionResult& result, const ExpectedRows& rows) {
  for (const auto& [number, text] : rows) {
    EXPECT_EQ(row(result, number), text) << "row " << number;
  }
}

}  // namespace tarvesto::testing
