#include "checked_session.h"

#include <cstring>
#include <optional>
#include <type_traits>

#include "app/command_loop.h"
#include "command_follower.h"
#include "console/console.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "main_screen_checks.h"
#include "poly/table.h"
#include "screen_bounds_checks.h"
#include "screen_snapshot.h"
#include "table_checks.h"

namespace tarvesto::fuzz {

namespace {

constexpr int commands_row = 15;

/// Field by field: a NaN coefficient makes two tables differ, which only
/// costs one more check.
bool same_table(const PolynomialTable& a, const PolynomialTable& b) {
  for (int slot = 0; slot <= last_slot; ++slot) {
    const Slot& x = a.slot(slot);
    const Slot& y = b.slot(slot);
    if (x.polynomial.degree != y.polynomial.degree || x.letter != y.letter ||
        x.polynomial.coefficients != y.polynomial.coefficients) {
      return false;
    }
  }
  return a.letter_pool == b.letter_pool;
}

/// Compares the bytes of the two screens, which is cheap next to reading
/// 2,000 cells one by one. Equal bytes mean equal screens; padding that
/// differs only costs one more check.
bool same_screen(const Screen& a, const Screen& b) {
  static_assert(std::is_trivially_copyable_v<Screen>);
  // Padding may differ between equal screens; that only costs a check.
  return std::memcmp(&a, &b, sizeof(Screen)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

/// Hands out the scripted keys and checks the program's state before each.
class WatchingKeyboard final : public KeyboardAndScreen {
 public:
  WatchingKeyboard(std::string_view keys, const Screen& screen, const PolynomialTable& table,
                   CheckedSession& report)
      : keys_(keys), screen_(screen), table_(table), report_(report) {}

  Key read_key() override {
    look();
    ++keys_read_;
    const Key key = keys_.read_key();
    follower_.hear(key);
    return key;
  }

  /// Reports the positions off the screen given since the last look.
  void check_positions() {
    if (screen_.clamped_positions() > clamped_seen_) {
      add_fault("finds " + std::to_string(screen_.clamped_positions() - clamped_seen_) +
                " more positions off the screen");
      clamped_seen_ = screen_.clamped_positions();
    }
  }

  /// How many commands had their values checked.
  [[nodiscard]] int commands_checked() const { return follower_.commands_checked(); }

 private:
  void look() {
    check_positions();
    add_faults(find_screen_bounds_faults(screen_));
    if (is_unchanged_main_screen()) {
      add_faults(follower_.look(screen_, table_, true));
      return;
    }
    // The cursor alone rules out most reads without copying the screen.
    const bool maybe_waiting = screen_.cursor_visible() && screen_.cursor_row() == commands_row;
    ScreenSnapshot snapshot = maybe_waiting ? take_snapshot(screen_) : ScreenSnapshot{};
    const bool waiting = maybe_waiting && is_waiting_for_command(snapshot);
    if (waiting) {
      check_main_screen(snapshot);
    } else if (keys_read_ == 0) {
      add_fault("the program is not at the main screen");
    }
    add_faults(follower_.look(screen_, table_, waiting));
  }

  /// A key that the main screen ignores changes nothing, and the same screen
  /// over the same table needs no second check.
  [[nodiscard]] bool is_unchanged_main_screen() const {
    return last_main_table_ && same_screen(screen_, last_main_screen_) &&
           same_table(table_, *last_main_table_);
  }

  void check_main_screen(const ScreenSnapshot& snapshot) {
    ++report_.passes_checked;
    add_faults(find_table_faults(table_));
    if (last_main_table_) {
      add_faults(find_order_faults(*last_main_table_, table_));
    }
    add_faults(find_main_screen_faults(snapshot, table_));
    last_main_table_ = table_;
    last_main_screen_ = screen_;
  }

  void add_faults(const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) {
      add_fault(fault);
    }
  }

  void add_fault(const std::string& fault) {
    report_.faults.push_back("before key " + std::to_string(keys_read_ + 1) + ": " + fault);
  }

  ScriptedKeyboard keys_;
  const Screen& screen_;
  const PolynomialTable& table_;
  CheckedSession& report_;
  CommandFollower follower_;
  /// The table and the screen at the previous main screen.
  std::optional<PolynomialTable> last_main_table_;
  Screen last_main_screen_;
  int keys_read_ = 0;
  int clamped_seen_ = 0;
};

}  // namespace

CheckedSession run_checked_session(std::string_view keys) {
  CheckedSession report;
  Screen screen;
  PolynomialTable table;
  WatchingKeyboard keyboard(keys, screen, table, report);
  Console console(screen, keyboard);
  try {
    run_command_loop(console, table);
  } catch (const InputClosed&) {
    // The keys are over; what the last command left is not checked, since
    // it may have stopped halfway.
  }
  keyboard.check_positions();
  report.commands_checked = keyboard.commands_checked();
  return report;
}

}  // namespace tarvesto::fuzz
