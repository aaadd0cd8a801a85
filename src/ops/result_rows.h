// Where the arithmetic commands put their results: the rows below the two
// operand prompts, and the one rule that places the store prompt.
//
// A result's header stands on row 19 and the result flows from row 20. The
// store prompt stands below everything written above it: on row 22 while
// the result leaves that row free, otherwise on the row after the result's
// last. A notice that must stand above the prompt (the division's "cannot be
// stored") takes row 24, so its prompt takes row 25; every result with a
// notice ends by row 23.
#pragma once

namespace tarvesto {

inline constexpr int header_row = 19;
inline constexpr int first_result_row = 20;
/// The store prompt's row below a result that leaves row 22 free.
inline constexpr int usual_store_row = 22;
/// The row of a notice above the store prompt.
inline constexpr int notice_row = 24;

/// The row of the store prompt below a result whose last written row is
/// given, with or without a notice above the prompt.
[[nodiscard]] constexpr int store_row(int result_last_row, bool with_notice) {
  const int last_row_above = with_notice ? notice_row : result_last_row;
  return last_row_above < usual_store_row ? usual_store_row : last_row_above + 1;
}

}  // namespace tarvesto
