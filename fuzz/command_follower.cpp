/*
 * Judges the calculator's commands from successive looks at its screen. look sorts the screen into
 * the main screen, a question, the coefficient entry, a message or a page, and the handler for it
 * updates one record, followed_, and adds fault lines. The record keeps the table as it stood at
 * the command's first question, and letters, operands and the expected table are worked out from
 * that copy. look must come before hear for the same key, since it decides whether an Esc would
 * end the command.
 */
#include "command_follower.h"

#include <array>
#include <cstdio>

#include "plot_checks.h"
#include "reference_numbers.h"
#include "value_checks.h"

namespace tarvesto::fuzz {

namespace {

using reference::Computed;
using reference::Polynomial;

/// An answer for a fault line, control characters written as \xNN.
std::string printable(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < ' ' || byte > '~') {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
      shown += escaped.data();
    } else {
      shown += c;
    }
  }
  return "\"" + shown + "\"";
}

bool names_a_slot(long double answer) { return answer >= 0 && answer <= last_slot; }

// by_power counts from the constant term, while the table keeps the leading end first: power 0
// goes to index max_degree, power 2 to max_degree - 2. The slot's letter is left as it was.
void put(PolynomialTable& table, int slot, const Polynomial& polynomial) {
  tarvesto::Polynomial& target = table.slot(slot).polynomial;
  target.degree = polynomial.degree;
  for (int power = 0; power <= polynomial.degree; ++power) {
    target.coefficients[max_degree - power] = polynomial.by_power[power];
  }
}

/// The entry line as a polynomial: one coefficient per field, leading first.
std::optional<Polynomial> entered(const std::string& line) {
  // One empty field stands before the first character, so an empty line still gives one
  // coefficient and degree 0, and "1,,3" gives three fields with an empty middle one.
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (fields.size() > coefficient_count) {
    return std::nullopt;
  }
  Polynomial polynomial;
  polynomial.degree = static_cast<int>(fields.size()) - 1;
  // Powers climb while the fields run leading first: for "3,0,5" the degree is 2, power 0 reads
  // fields[2], "5", and power 2 reads fields[0], "3".
  for (int power = 0; power <= polynomial.degree; ++power) {
    polynomial.by_power[power] =
        reference::read_number(fields[static_cast<std::size_t>(polynomial.degree - power)]);
  }
  return polynomial;
}

/// A number text without the blank that stands for a plus sign.
std::string without_sign_blank(const std::string& text) {
  return !text.empty() && text[0] == ' ' ? text.substr(1) : text;
}

void append(std::vector<std::string>& faults, const std::vector<std::string>& more) {
  faults.insert(faults.end(), more.begin(), more.end());
}

}  // namespace

/// The answer as a slot number: one letter alone (either case) that names a
/// stored polynomial of the table gives its slot, anything else its number.
long double CommandFollower::answer_value(const std::string& answer) const {
  if (answer.size() == 1) {
    const char c = answer[0];
    const char letter = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    for (int slot = 1; slot <= last_slot; ++slot) {
      const Slot& named = followed_.before.slot(slot);
      const Polynomial polynomial = reference::polynomial_of(named);
      // A slot holding the constant 0 counts as empty, so its letter does not name it.
      const bool stored = polynomial.degree != 0 || polynomial.by_power[0] != 0;
      if (named.letter != '\0' && named.letter == letter && stored) {
        return slot;
      }
    }
  }
  return reference::read_number(answer);
}

/// The slot an operand answer selects; anything outside 0 to 10 is the
/// work slot.
int CommandFollower::operand_slot(const std::string& answer) const {
  const long double value = answer_value(answer);
  // The range is tested before rounding: 10.4 goes to the work slot without rounded_slot being
  // asked, and so does a NaN, which fails both comparisons.
  return names_a_slot(value) ? reference::rounded_slot(value) : work_slot;
}

// After typed characters, or at a pause, an Esc changes nothing in the record, because the last
// look left escape_ends_ false.
void CommandFollower::hear(Key key) {
  if (key == keys::escape_key && escape_ends_ && followed_.stage != Stage::lost) {
    followed_.cancelled = true;
  }
}

std::vector<std::string> CommandFollower::look(const Screen& screen, const PolynomialTable& table,
                                               bool at_main_screen) {
  std::vector<std::string> faults;
  escape_ends_ = false;
  if (at_main_screen) {
    if (followed_.command != Command::none) {
      conclude(table, faults);
      followed_ = Followed{};
    }
    return faults;
  }
  // An Esc heard since the last look should have led to the main screen, which returned above.
  // Getting here is reported once, and the lost stage keeps the abandoned command from being
  // judged again.
  if (followed_.cancelled && followed_.stage != Stage::lost) {
    faults.push_back("the command went on after an Esc that ends it");
    followed_.stage = Stage::lost;
  }
  if (const auto prompt = find_active_prompt(screen)) {
    escape_ends_ = prompt->answer.empty();
    on_prompt(*prompt, screen, table, faults);
  } else if (const auto line = find_entry_line(screen)) {
    escape_ends_ = true;
    on_entry_line(*line, faults);
  } else if (followed_.command != Command::none && followed_.stage != Stage::lost) {
    // With the cursor hidden the screen is taken as a pause. A message is tried first; a screen
    // without one is read as a page for copy and evaluate alone, and passed over for other
    // commands.
    if (screen.cursor_visible()) {
      followed_.stage = Stage::lost;
    } else if (const Message message = find_message(screen); message != Message::none) {
      on_message(message, screen, faults);
    } else if (followed_.command == Command::copy || followed_.command == Command::evaluate) {
      on_page(screen, faults);
    }
  }
  return faults;
}

bool CommandFollower::starts_anew(const ActivePrompt& prompt) const {
  // The first question is seen again after each typed key: looks that read "", "1" and "12" belong
  // to one command. Another command, a later stage, a second answer or an entry line shows that
  // the question opens a new one.
  return followed_.command != prompt.command || followed_.stage != Stage::asking ||
         followed_.second_answer || followed_.entry_line;
}

void CommandFollower::on_prompt(const ActivePrompt& prompt, const Screen& screen,
                                const PolynomialTable& table, std::vector<std::string>& faults) {
  if (prompt.step == Step::first) {
    if (starts_anew(prompt)) {
      if (followed_.command != Command::none) {
        // This question came without a main screen in between, so the earlier command ends here.
        // It is judged before the reset wipes its record, against the table that then becomes the
        // new command's starting point.
        conclude(table, faults);
      }
      followed_ = Followed{};
      followed_.command = prompt.command;
      followed_.before = table;
    }
    followed_.first_answer = prompt.answer;
    return;
  }
  const Command command = followed_.command;
  // A question may come without a command of its own. It is accepted while one of these four runs;
  // otherwise the question must carry the running command, or the following is lost.
  const bool shared_store = prompt.command == Command::none &&
                            (command == Command::add || command == Command::subtract ||
                             command == Command::multiply || command == Command::derivative);
  if (followed_.stage == Stage::lost || command == Command::none) {
    return;
  }
  if ((prompt.command != command && !shared_store) || followed_.stage == Stage::message_shown) {
    followed_.stage = Stage::lost;
  } else if (prompt.step == Step::second) {
    followed_.second_answer = prompt.answer;
  } else {
    on_store_question(prompt, screen, table, faults);
  }
}

void CommandFollower::on_store_question(const ActivePrompt& prompt, const Screen& screen,
                                        const PolynomialTable& table,
                                        std::vector<std::string>& faults) {
  // The stage leaves asking at the first sight of the store question, so the result is checked
  // once, while later looks just refresh the typed answer.
  if (followed_.stage == Stage::asking) {
    if (!operands_read()) {
      followed_.stage = Stage::lost;
      return;
    }
    followed_.stage = Stage::result_shown;
    const int divisor = followed_.second_answer ? operand_slot(*followed_.second_answer) : 0;
    const ShownResult shown{followed_.command, expected_outcome(), divisor, prompt.row};
    append(faults, find_shown_result_faults(shown, screen, table));
  }
  followed_.store_answer = prompt.answer;
}

void CommandFollower::on_entry_line(const std::string& line, std::vector<std::string>& faults) {
  if (followed_.command != Command::replace || followed_.stage == Stage::lost ||
      !followed_.first_answer) {
    return;
  }
  if (!followed_.entry_line) {
    const long double answer = answer_value(*followed_.first_answer);
    // The negated form also catches a NaN. An answer such as 0.3 is above 0, yet it is a fault if
    // rounded_slot takes it to 0.
    if (!(answer > 0 && answer <= last_slot && reference::rounded_slot(answer) >= 1)) {
      faults.push_back("the coefficient entry opened after the slot answer " +
                       printable(*followed_.first_answer) + ", which selects no slot");
    }
  }
  followed_.entry_line = line;
}

void CommandFollower::on_message(Message message, const Screen& screen,
                                 std::vector<std::string>& faults) {
  if (followed_.stage != Stage::asking || followed_.command == Command::replace) {
    return;
  }
  if (followed_.command == Command::plot) {
    followed_.stage = Stage::message_shown;
    // first_answer is set for any recorded command: on_prompt sets it in the same call that
    // records the command.
    append(faults, find_plot_faults(followed_.before, operand_slot(*followed_.first_answer),
                                    message, screen));
    return;
  }
  if (!operands_read()) {
    followed_.stage = Stage::lost;
    return;
  }
  followed_.stage = Stage::message_shown;
  append(faults, find_message_faults(followed_.command, expected_outcome(), message, screen));
}

bool CommandFollower::operands_read() const {
  const bool one_operand =
      followed_.command == Command::copy || followed_.command == Command::derivative;
  return followed_.first_answer && (one_operand || followed_.second_answer);
}

void CommandFollower::on_page(const Screen& screen, std::vector<std::string>& faults) {
  if (followed_.stage != Stage::asking || !operands_read()) {
    return;
  }
  followed_.stage = Stage::message_shown;
  const int slot = operand_slot(*followed_.first_answer);
  if (followed_.command == Command::copy) {
    const Polynomial operand = reference::operand(followed_.before, slot);
    append(faults, find_copy_page_faults(screen, reference::full_list(operand)));
    return;
  }
  const Computed& expected = expected_outcome();
  if (expected.outcome != reference::Outcome::result) {
    faults.push_back("a value is shown where \"The result is out of range\" is due");
    return;
  }
  const char letter = slot == work_slot ? '\0' : followed_.before.slot(slot).letter;
  const std::string value = without_sign_blank(reference::number_text(expected.at_point));
  const std::string x =
      without_sign_blank(reference::number_text(reference::read_number(*followed_.second_answer)));
  // With letter b and the number texts " 2" and " 7", the row must read "b(2) = 7", the sign
  // blanks being dropped.
  const std::string due = letter == '\0' ? "No polynomial is stored there; its value is " + value
                                         : std::string(1, letter) + "(" + x + ") = " + value;
  if (screen_row(screen, 19) != due) {
    faults.push_back("row 19 reads \"" + screen_row(screen, 19) + "\", not \"" + due + "\"");
  }
  const std::string below = screen_row(screen, 20);
  if (below != "Press any key" && !below.starts_with("The rounding error is at most ")) {
    faults.push_back("row 20 reads \"" + below + "\", neither a bound nor the pause");
  }
}

// Worked out once and kept, so the result, a message and the final table are judged by the same
// outcome. Callers make sure through operands_read that the answers are there.
const Computed& CommandFollower::expected_outcome() {
  if (!followed_.expected) {
    const Polynomial first =
        reference::operand(followed_.before, operand_slot(*followed_.first_answer));
    const Polynomial second =
        followed_.second_answer && followed_.command != Command::evaluate
            ? reference::operand(followed_.before, operand_slot(*followed_.second_answer))
            : Polynomial{};
    switch (followed_.command) {
      case Command::add:
        followed_.expected = reference::sum(first, second);
        break;
      case Command::subtract:
        followed_.expected = reference::difference(first, second);
        break;
      case Command::multiply:
        followed_.expected = reference::product(first, second);
        break;
      case Command::derivative:
        followed_.expected = reference::derivative(first);
        break;
      case Command::evaluate:
        followed_.expected =
            reference::value_at(first, reference::read_number(*followed_.second_answer));
        break;
      default:
        followed_.expected = reference::quotient(first, second);
    }
  }
  return *followed_.expected;
}

void CommandFollower::conclude(const PolynomialTable& after, std::vector<std::string>& faults) {
  if (followed_.stage == Stage::lost) {
    return;
  }
  if (const auto expected = expected_table(faults)) {
    append(faults, find_stored_value_faults(*expected, after));
    ++commands_checked_;
  }
}

std::optional<PolynomialTable> CommandFollower::expected_table(std::vector<std::string>& faults) {
  PolynomialTable table = followed_.before;
  const bool entering = followed_.command == Command::replace;
  if (followed_.cancelled || (!entering && followed_.stage == Stage::message_shown)) {
    return table;
  }
  if (!entering && followed_.stage == Stage::asking) {
    faults.push_back(result_name(followed_.command) + " ended before a result or a message");
    return std::nullopt;
  }
  const std::optional<std::string>& answer =
      entering ? followed_.first_answer : followed_.store_answer;
  // -1 stands for an answer never given and fails the range test below. Here an answer out of
  // range is a fault, whereas operand_slot turns it into the work slot.
  const long double value = answer ? answer_value(*answer) : -1;
  if (!names_a_slot(value)) {
    faults.push_back(result_name(followed_.command) + " went on after the answer " +
                     printable(answer.value_or("")) + ", which names no slot");
    return std::nullopt;
  }
  const int slot = reference::rounded_slot(value);
  // No stored slot is to be written, so the table before the command is the expected one, and a
  // replace with such an answer needs no entry line.
  if (value == 0 || slot == work_slot) {
    return table;
  }
  if (!entering) {
    // expected is set here: apart from a replace, the stage can now be result_shown alone, and
    // on_store_question computes the outcome when it sets that stage.
    if (followed_.expected->outcome != reference::Outcome::result) {
      return std::nullopt;  // reported when the result was offered
    }
    put(table, slot, followed_.expected->value);
    return table;
  }
  const auto polynomial = followed_.entry_line ? entered(*followed_.entry_line) : std::nullopt;
  if (!polynomial) {
    faults.push_back("the replace command ended without a coefficient list for slot " +
                     std::to_string(slot));
    return std::nullopt;
  }
  put(table, slot, *polynomial);
  return table;
}

}  // namespace tarvesto::fuzz
