#include "value_checks.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "reference_display.h"
#include "reference_numbers.h"

namespace tarvesto::fuzz {

namespace {

using reference::Computed;
using reference::Outcome;
using reference::Polynomial;

constexpr int header_row = 19;
constexpr int first_result_row = 20;
constexpr int usual_store_row = 22;
constexpr int store_row_below_fraction = 25;
constexpr int notice_row = 24;
constexpr char line_character = static_cast<char>(196);

/// Every digit of an extended real, for values that 15 digits do not tell
/// apart.
std::string all_digits(long double value) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.21Lg", value);
  return text.data();
}

/// The first power whose coefficient differs, both values in full.
std::string first_difference(const Polynomial& shown, const Polynomial& due) {
  for (int power = max_degree; power >= 0; --power) {
    const bool counts = power <= std::max(shown.degree, due.degree);
    if (counts && !(shown.by_power[power] == due.by_power[power])) {
      return " (x^" + std::to_string(power) + ": " + all_digits(shown.by_power[power]) + " where " +
             all_digits(due.by_power[power]) + " is due)";
    }
  }
  return "";
}

std::string header_of(Command command) {
  switch (command) {
    case Command::add:
      return "The sum is:";
    case Command::subtract:
      return "The difference is:";
    case Command::multiply:
      return "The product is:";
    case Command::derivative:
      return "The derivative is:";
    default:
      return "The quotient is:";
  }
}

std::string message_of(const Computed& expected) {
  switch (expected.outcome) {
    case Outcome::out_of_range:
      return "\"The result is out of range\"";
    case Outcome::division_by_zero:
      return "\"Cannot divide by zero\"";
    case Outcome::degree_refused:
      return "the refusal of degree " + std::to_string(expected.refused_degree);
    default:
      return describe(expected.value);
  }
}

Message message_for(Outcome outcome) {
  switch (outcome) {
    case Outcome::out_of_range:
      return Message::out_of_range;
    case Outcome::division_by_zero:
      return Message::division_by_zero;
    case Outcome::degree_refused:
      return Message::degree_refused;
    default:
      return Message::none;
  }
}

/// Rows from row 20 up to the row before `end_row` read as `rows` (blank
/// where it has none).
void compare_rows(const Screen& screen, const std::vector<std::string>& rows, int end_row,
                  std::vector<std::string>& faults) {
  for (int row = first_result_row; row < end_row; ++row) {
    const auto index = static_cast<std::size_t>(row - first_result_row);
    const std::string due = index < rows.size() ? rows[index] : "";
    const std::string shown = screen_row(screen, row);
    if (shown != due) {
      std::string fault = "row " + std::to_string(row);
      fault += " reads \"" + shown;
      fault += "\", not \"" + due + "\"";
      faults.push_back(fault);
    }
  }
}

/// The row after the result's last row once it reaches row 22; else 22.
int store_row_after(const reference::LaidOut& laid) {
  const int last_row = first_result_row + static_cast<int>(laid.rows.size()) - 1;
  return last_row >= usual_store_row ? last_row + 1 : usual_store_row;
}

void check_plain_rows(const ShownResult& shown, const Screen& screen,
                      std::vector<std::string>& faults) {
  const reference::LaidOut laid =
      reference::lay_out(reference::term_pieces(shown.expected.value), first_result_row, 1);
  const int due_row = store_row_after(laid);
  if (shown.store_row != due_row) {
    faults.push_back("the store question stands on row " + std::to_string(shown.store_row) +
                     ", not " + std::to_string(due_row));
  }
  compare_rows(screen, laid.rows, std::min(shown.store_row, due_row), faults);
}

/// The three rows of a fraction whose line stands on its row after the
/// text `before`. Numerator and denominator start at X, the column after
/// the line's first character; the narrower is moved right by half the
/// difference, to a column that is rounded to the nearest whole one, a half
/// going to the even one. The line runs from X - 1 to one past the wider.
std::vector<std::string> fraction_rows(const std::string& before, const std::string& numerator,
                                       const std::string& denominator) {
  const std::size_t x = before.size() + 2;
  const std::size_t wide = std::max(numerator.size(), denominator.size());
  const auto placed = [&](const std::string& part) {
    const std::size_t spare = wide - part.size();
    std::size_t column = x + spare / 2;
    if (spare % 2 == 1 && column % 2 == 1) {
      ++column;  // X + spare / 2 ends in a half: the odd column goes up
    }
    return std::string(column - 1, ' ') + part;
  };
  return {placed(numerator), before + std::string(wide + 2, line_character), placed(denominator)};
}

/// The fraction beside the quotient (its line on row 21) or below it (its
/// line on row 22), told by where its line starts; false when the line
/// stands in neither place. The fraction's rows must then read exactly as
/// due: each that does not is a fault.
bool check_fraction_at(const Screen& screen, int line_row, const std::string& before,
                       const std::string& numerator, const std::string& denominator,
                       std::vector<std::string>& faults) {
  if (!screen_row(screen, line_row).starts_with(before + line_character)) {
    return false;
  }
  const std::vector<std::string> due = fraction_rows(before, numerator, denominator);
  for (std::size_t index = 0; index < due.size(); ++index) {
    const int row = line_row - 1 + static_cast<int>(index);
    const std::string shown = screen_row(screen, row);
    if (shown != due[index]) {
      std::string fault = "row " + std::to_string(row);
      fault += " of the fraction reads \"" + shown;
      fault += "\", not \"" + due[index] + "\"";
      faults.push_back(fault);
    }
  }
  return true;
}

/// The terms after the operator in parentheses: the operator and "(" join
/// the first term (with the blank before it, if it has one), ")" the last.
void append_in_parentheses(std::vector<std::string>& pieces, const std::string& operator_text,
                           const std::vector<std::string>& terms) {
  std::string opening = operator_text + "(";
  std::size_t next = 0;
  if (next < terms.size() && terms[next] == " ") {
    opening += terms[next++];
  }
  if (next < terms.size()) {
    opening += terms[next++];
  }
  pieces.push_back(opening);
  pieces.insert(pieces.end(), terms.begin() + static_cast<std::ptrdiff_t>(next), terms.end());
  pieces.back() += ")";
}

/// "quotient + (remainder) / g(x)" flowing from row 20.
bool shows_in_line(const Screen& screen, const std::vector<std::string>& quotient,
                   const std::vector<std::string>& remainder, const Slot& divisor,
                   const std::vector<std::string>& denominator) {
  std::vector<std::string> pieces = quotient;
  pieces.emplace_back(" ");
  append_in_parentheses(pieces, "+ ", remainder);
  pieces.emplace_back(" ");
  if (divisor.letter != '\0') {
    pieces.push_back(std::string("/ ") + divisor.letter + "(x)");
  } else {
    append_in_parentheses(pieces, "/ ", denominator);
  }
  const reference::LaidOut laid = reference::lay_out(pieces, first_result_row, 1);
  std::vector<std::string> faults;
  compare_rows(screen, laid.rows, notice_row, faults);
  return faults.empty();
}

void check_fraction_rows(const ShownResult& shown, const Screen& screen,
                         const PolynomialTable& table, std::vector<std::string>& faults) {
  const Slot& divisor = table.slot(shown.divisor_slot);
  const auto quotient = reference::term_pieces(shown.expected.value);
  const auto remainder = reference::term_pieces(shown.expected.remainder);
  const auto denominator = reference::term_pieces(reference::polynomial_of(divisor));
  const std::string q = reference::joined(quotient);
  const std::string n = reference::joined(remainder);
  const std::string d = reference::joined(denominator);
  const bool beside =
      screen_row(screen, 23).empty() && check_fraction_at(screen, 21, q + " + ", n, d, faults);
  const bool below = !beside && screen_row(screen, first_result_row) == q &&
                     check_fraction_at(screen, 22, "+ ", n, d, faults);
  if (!beside && !below && !shows_in_line(screen, quotient, remainder, divisor, denominator)) {
    faults.push_back("rows 20 to 23 show no layout of " + q + " + (" + n + ") / (" + d + ")");
  }
  if (screen_row(screen, notice_row) != "(The fractional portion cannot be stored)") {
    faults.push_back("row 24 reads \"" + screen_row(screen, notice_row) + "\"");
  }
  if (shown.store_row != store_row_below_fraction) {
    faults.push_back("the store question stands on row " + std::to_string(shown.store_row));
  }
}

}  // namespace

std::vector<std::string> find_shown_result_faults(const ShownResult& shown, const Screen& screen,
                                                  const PolynomialTable& table) {
  const std::string name = result_name(shown.command);
  if (shown.expected.outcome != Outcome::result) {
    return {name + " is offered for storing where " + message_of(shown.expected) + " is due"};
  }
  // The value itself is judged where it is kept: in the slot it is stored
  // into, once the main screen is back.
  std::vector<std::string> faults;
  if (screen_row(screen, header_row) != header_of(shown.command)) {
    faults.push_back("row 19 reads \"" + screen_row(screen, header_row) + "\", not \"" +
                     header_of(shown.command) + "\"");
  }
  if (shown.expected.has_remainder) {
    check_fraction_rows(shown, screen, table, faults);
  } else {
    check_plain_rows(shown, screen, faults);
  }
  return faults;
}

std::vector<std::string> find_message_faults(Command command, const Computed& expected,
                                             Message shown, const Screen& screen) {
  if (message_for(expected.outcome) != shown) {
    return {result_name(command) + " ends in a message where " + message_of(expected) + " is due"};
  }
  if (shown != Message::degree_refused) {
    return {};
  }
  const std::string due =
      "The product would be of degree " + std::to_string(expected.refused_degree);
  if (screen_row(screen, header_row + 1) != due) {
    return {"row 20 reads \"" + screen_row(screen, header_row + 1) + "\", not \"" + due + "\""};
  }
  return {};
}

std::vector<std::string> find_stored_value_faults(const PolynomialTable& expected,
                                                  const PolynomialTable& after) {
  std::vector<Polynomial> due;
  std::vector<Polynomial> held;
  for (int slot = 1; slot <= last_slot; ++slot) {
    const Polynomial in_expected = reference::polynomial_of(expected.slot(slot));
    const Polynomial in_after = reference::polynomial_of(after.slot(slot));
    if (!reference::is_empty(in_expected)) {
      due.push_back(in_expected);
    }
    if (!reference::is_empty(in_after)) {
      held.push_back(in_after);
    }
  }
  std::vector<std::string> faults;
  for (std::size_t index = 0; index < std::max(due.size(), held.size()); ++index) {
    const std::string slot = "slot " + std::to_string(index + 1);
    if (index >= held.size() || index >= due.size()) {
      faults.push_back(slot + (index >= held.size() ? " is empty, not " + describe(due[index])
                                                    : " holds " + describe(held[index]) +
                                                          " where no polynomial is due"));
    } else if (!reference::same_value(held[index], due[index])) {
      faults.push_back(slot + " holds " + describe(held[index]) + ", not " + describe(due[index]) +
                       first_difference(held[index], due[index]));
    }
  }
  return faults;
}

std::string result_name(Command command) {
  switch (command) {
    case Command::replace:
      return "the entered polynomial";
    case Command::add:
      return "the sum";
    case Command::subtract:
      return "the difference";
    case Command::multiply:
      return "the product";
    case Command::divide:
      return "the quotient";
    case Command::derivative:
      return "the derivative";
    case Command::copy:
      return "the copy";
    case Command::evaluate:
      return "the value";
    default:
      return "the result";
  }
}

std::string describe(const Polynomial& polynomial) {
  const std::string terms = reference::joined(reference::term_pieces(polynomial));
  return "\"" + terms + "\" of degree " + std::to_string(polynomial.degree);
}

}  // namespace tarvesto::fuzz
