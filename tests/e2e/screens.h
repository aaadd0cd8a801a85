// What the tests expect to see of the calculator's screens.
#pragma once

#include <string>
#include <string_view>

#include "e2e/pty_session.h"

namespace tarvesto::e2e {

inline constexpr std::string_view legend = "F1 - Help                              Esc - Quit";
inline constexpr std::string_view replace_prompt =
    "Enter the number of the polynomial to replace:  ";
inline constexpr std::string_view coefficients_prompt =
    "Enter the coefficients, separated by commas:";
inline constexpr std::string_view f1_key = "\x1bOP";

/// The commands-accepted row for the commands offered ("= " with an empty
/// table).
inline std::string commands_row(std::string_view accepted) {
  return "Commands Accepted:  " + std::string(accepted) + "[ ]";
}

/// Waits until a row reads the text and the cursor stands on that row in
/// the column: the program places the cursor last, so the frame is whole.
inline bool wait_for_row_and_cursor(PtySession& session, int row, std::string_view text,
                                    int column) {
  return session.wait_until([&] {
    return session.row(row) == text && session.cursor_row() == row &&
           session.cursor_column() == column;
  });
}

/// Waits until the slot prompt stands on row 16 with the text typed so far
/// and the cursor after it.
inline bool wait_for_replace_prompt(PtySession& session, std::string_view typed = "") {
  const std::string shown = std::string(replace_prompt) + std::string(typed);
  return wait_for_row_and_cursor(session, 16, shown.substr(0, shown.find_last_not_of(' ') + 1),
                                 static_cast<int>(shown.size()) + 1);
}

/// Waits until the coefficient entry stands on rows 17 and 18 with the
/// text typed so far and the cursor after it.
inline bool wait_for_coefficient_entry(PtySession& session, std::string_view typed = "") {
  return session.wait_until([&] { return session.row(17) == coefficients_prompt; }) &&
         wait_for_row_and_cursor(session, 18, typed, static_cast<int>(typed.size()) + 1);
}

/// Waits until the main screen stands whole, with that commands-accepted
/// row and the cursor between its brackets.
inline bool wait_for_main_screen(PtySession& session, std::string_view accepted = "= ") {
  const int bracket_column = static_cast<int>(commands_row(accepted).size()) - 1;
  return session.wait_until([&] {
    return session.row(1) == "Tarvesto" && session.row(3).starts_with(" 1.") &&
           session.row(12).starts_with("10.") && session.row(15) == commands_row(accepted) &&
           session.row(25) == legend && session.cursor_row() == 15 &&
           session.cursor_column() == bracket_column;
  });
}

/// Waits until the help page stands.
inline bool wait_for_help(PtySession& session) {
  return session.wait_until([&] {
    return session.row(1) == "Tarvesto" && session.row(22) == "Press any key" &&
           session.row(25).empty();
  });
}

/// Creates f(x) = x^2 - 1 and g(x) = x + 2 from the main screen.
inline bool create_two_polynomials(PtySession& session) {
  if (!wait_for_main_screen(session)) {
    return false;
  }
  session.send("=1\r1,0,-1\r=2\r1,2\r");
  return session.wait_until([&] { return session.row(4) == " 2. g(x) = x + 2"; }) &&
         wait_for_main_screen(session, "= + - * / ");
}

/// Waits until a division's result stands, with the store prompt on row 25.
inline bool wait_for_division_result(PtySession& session) {
  const std::string prompt = "Enter the number of the polynomial to replace (none to trash):";
  return wait_for_row_and_cursor(session, 25, prompt, static_cast<int>(prompt.size()) + 3);
}

}  // namespace tarvesto::e2e
