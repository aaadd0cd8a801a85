// Follows each command of a session from what the program shows, and
// judges its values by the reference.
//
// The follower is shown the screen and the table before every key that the
// program reads. A command starts when its first question appears; the table
// at that moment is the one its operands come from. The answers are read off
// the screen as they are typed, the last reading before a question moves on
// being the answer. When the store question is first asked, the work slot
// and the rows above the question must show the reference's result; a
// message instead must be the one the reference ends with. When the main
// screen is back (or the next command starts at a pause's key), the stored
// polynomials must be those of the table before with the result put where
// the store answer said, or the entered polynomial where the slot question
// said. An answer that is one letter alone naming a stored polynomial of the
// table before names that polynomial's slot. Esc read while the screen
// showed an empty answer or the coefficient entry ends the command: the
// main screen must come next, with the table as it was before. The copy and
// the evaluation change nothing: their page must show the reference's list
// or value, and the table stays as it was. A screen that the follower
// cannot read (a question it cannot find while the cursor is visible) ends
// its following of that command silently: a scrolled screen is the scroll
// check's business.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "dialogue_reading.h"
#include "poly/table.h"
#include "reference_polynomial.h"

namespace tarvesto::fuzz {

class CommandFollower {
 public:
  /// Looks at the program before a key is read; at_main_screen says that it
  /// waits for a command key. Returns one line per fault found.
  std::vector<std::string> look(const Screen& screen, const PolynomialTable& table,
                                bool at_main_screen);
  /// Hears the key that the program read after the last look.
  void hear(Key key);

  /// How many commands were followed to their end and checked there.
  [[nodiscard]] int commands_checked() const { return commands_checked_; }

 private:
  /// What the screen showed of the command as it ran.
  enum class Stage { asking, result_shown, message_shown, lost };

  struct Followed {
    Command command = Command::none;
    Stage stage = Stage::asking;
    PolynomialTable before;
    std::optional<std::string> first_answer;
    std::optional<std::string> second_answer;
    std::optional<std::string> store_answer;
    std::optional<std::string> entry_line;
    /// The reference's outcome, once both operands are known.
    std::optional<reference::Computed> expected;
    /// Esc ended the command.
    bool cancelled = false;
  };

  void on_prompt(const ActivePrompt& prompt, const Screen& screen, const PolynomialTable& table,
                 std::vector<std::string>& faults);
  void on_store_question(const ActivePrompt& prompt, const Screen& screen,
                         const PolynomialTable& table, std::vector<std::string>& faults);
  void on_entry_line(const std::string& line, std::vector<std::string>& faults);
  void on_message(Message message, const Screen& screen, std::vector<std::string>& faults);
  /// The page of "c" or "e" while its pause waits.
  void on_page(const Screen& screen, std::vector<std::string>& faults);
  /// Every answer that the command's value depends on has been read.
  [[nodiscard]] bool operands_read() const;
  [[nodiscard]] bool starts_anew(const ActivePrompt& prompt) const;
  [[nodiscard]] const reference::Computed& expected_outcome();
  void conclude(const PolynomialTable& after, std::vector<std::string>& faults);
  [[nodiscard]] std::optional<PolynomialTable> expected_table(std::vector<std::string>& faults);

  [[nodiscard]] long double answer_value(const std::string& answer) const;
  [[nodiscard]] int operand_slot(const std::string& answer) const;

  Followed followed_;
  /// The last look showed an empty answer or the coefficient entry, where
  /// Esc ends the command.
  bool escape_ends_ = false;
  int commands_checked_ = 0;
};

}  // namespace tarvesto::fuzz
