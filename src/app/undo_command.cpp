/*
 * Puts a history step into words by comparing the tables before and after it. undo_command and
 * redo_command pass the table to the history and hand the step they get back to change_words. That
 * collects the letters whose polynomials differ and lets the step's command choose between the
 * wording of an entry and that of a calculated result. A mix of letters with no phrase of its own
 * gets a general sentence, so each step yields some text.
 */
#include "app/undo_command.h"

#include <optional>
#include <string_view>

namespace tarvesto {

namespace {

/// The polynomial that a letter names in a condensed table, if any.
const Polynomial* named(const PolynomialTable& table, char letter) {
  for (int number = 1; number <= last_slot; ++number) {
    // An empty slot is passed over even when its letter matches. The pointer returned leads into
    // the table itself, so it is valid only while that table lives unchanged.
    if (table.slot(number).letter == letter && !is_empty(table.slot(number))) {
      return &table.slot(number).polynomial;
    }
  }
  return nullptr;
}

/// The letters whose polynomials a change made or changed, and those whose
/// polynomials it took away.
struct LetterChanges {
  std::string stored;
  std::string gone;
};

LetterChanges letter_changes(const PolynomialTable& before, const PolynomialTable& after) {
  LetterChanges changes;
  for (const char letter : std::string_view(all_letters)) {
    const Polynomial* was = named(before, letter);
    const Polynomial* is = named(after, letter);
    // Letters are compared, not slots: a polynomial that keeps its letter but moves to another
    // slot is no change. With f before and f and g after, stored becomes "g" and gone stays empty.
    if (is != nullptr && (was == nullptr || !is_same_polynomial(*was, *is))) {
      changes.stored += letter;
    } else if (was != nullptr && is == nullptr) {
      changes.gone += letter;
    }
  }
  return changes;
}

std::string name_of(char letter) { return std::string(1, letter) + "(x)"; }

std::string result_name(ChangeCommand command) {
  switch (command) {
    case '+':
      return "sum";
    case '-':
      return "difference";
    case '*':
      return "product";
    case 'd':
      return "derivative";
    // Takes '/' and any other command not listed; '=' does not come here, since change_words sends
    // it to entry_words.
    default:
      return "quotient";
  }
}

std::string entry_words(const PolynomialTable& before, const LetterChanges& changes) {
  if (changes.stored.size() == 1 && changes.gone.empty()) {
    const char letter = changes.stored[0];
    return name_of(letter) + (named(before, letter) == nullptr ? " created" : " replaced");
  }
  if (changes.stored.empty() && changes.gone.size() == 1) {
    return name_of(changes.gone[0]) + " erased";
  }
  return "the table changed";
}

/// A result stored gets the smallest free letter, which may be another
/// than the one of the polynomial it replaced; a zero result erases.
std::string result_words(ChangeCommand command, const LetterChanges& changes) {
  const std::string result = result_name(command);
  if (changes.stored.size() == 1 && changes.gone.empty()) {
    return result + " stored in " + name_of(changes.stored[0]);
  }
  // Stored "g" and gone "f" after '+' give "sum stored in g(x) in place of f(x)".
  if (changes.stored.size() == 1 && changes.gone.size() == 1) {
    return result + " stored in " + name_of(changes.stored[0]) + " in place of " +
           name_of(changes.gone[0]);
  }
  if (changes.stored.empty() && changes.gone.size() == 1) {
    return name_of(changes.gone[0]) + " erased by a zero " + result;
  }
  return "the table changed";
}

}  // namespace

std::string change_words(const HistoryStep& step) {
  const LetterChanges changes = letter_changes(step.before, step.after);
  return step.command == '=' ? entry_words(step.before, changes)
                             : result_words(step.command, changes);
}

std::string undo_command(PolynomialTable& table, TableHistory& history) {
  const std::optional<HistoryStep> step = history.undo(table);
  return step ? "Undone: " + change_words(*step) : "Nothing to undo";
}

std::string redo_command(PolynomialTable& table, TableHistory& history) {
  const std::optional<HistoryStep> step = history.redo(table);
  return step ? "Redone: " + change_words(*step) : "Nothing to redo";
}

}  // namespace tarvesto
