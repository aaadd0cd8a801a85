// What the values of a command must look like, judged against the
// reference: the rows that show a result while its store question waits, the message that ends a
// command instead, and the polynomials that the table holds once the main screen is back.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"
#include "dialogue_reading.h"
#include "poly/table.h"
#include "reference_polynomial.h"

namespace tarvesto::fuzz {

/// A command's result on the screen at the first asking of its store
/// question.
struct ShownResult {
  Command command = Command::none;
  /// The reference's result for the command's operands.
  reference::Computed expected;
  /// The division's divisor slot, whose polynomial stands under a fraction.
  int divisor_slot = 0;
  /// The row of the store question.
  int store_row = 0;
};

/// One line per difference between the result's rows and the reference.
std::vector<std::string> find_shown_result_faults(const ShownResult& shown, const Screen& screen,
                                                  const PolynomialTable& table);

/// One line when the message shown is not the outcome the reference gives.
std::vector<std::string> find_message_faults(Command command, const reference::Computed& expected,
                                             Message shown, const Screen& screen);

/// One line per stored polynomial (slots 1 to 10, empty ones left out, in
/// order) whose value differs between the tables: what the command should
/// have left, and the packed table the main screen shows.
std::vector<std::string> find_stored_value_faults(const PolynomialTable& expected,
                                                  const PolynomialTable& after);

/// "the sum" and so on, for fault lines.
std::string result_name(Command command);

/// A polynomial for a fault line: its degree and its terms as shown.
std::string describe(const reference::Polynomial& polynomial);

}  // namespace tarvesto::fuzz
