// Undo and redo in the real program with a table file: a polynomial erased
// by mistake comes back, the history outlives the program, and a kill -9 at
// any instant leaves a file whose history gives back, undo after undo,
// every table that the sitting showed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/session.h"
#include "console/screen_text.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"
#include "e2e/table_files.h"
#include "poly/saved_text.h"
#include "poly/table_text.h"

namespace tarvesto::e2e {
namespace {

namespace fs = std::filesystem;

class UndoFileTest : public OwnFolderTest {
 protected:
  UndoFileTest() : OwnFolderTest("tarvesto-undo-") {}
};

/// Waits until the main screen of file mode stands whole, its cursor
/// between the brackets of the commands row (the last row but 10).
template <typename Session>
bool wait_for_file_screen(Session& session, const std::string& file, std::string_view accepted) {
  const int commands = session.rows() - 10;
  const int bracket_column = static_cast<int>(commands_row(accepted).size()) - 1;
  return session.wait_until([&] {
    return session.row(1).ends_with(file) && session.row(commands) == commands_row(accepted) &&
           session.cursor_row() == commands && session.cursor_column() == bracket_column;
  });
}

/// The table that the file holds now, as the program's own reader reads it.
PolynomialTable table_in(const std::string& file) {
  const SavedTextReading saved = text_to_saved(read_bytes(file));
  EXPECT_TRUE(saved.ok()) << saved.error_line << ": " << saved.error;
  return saved.table;
}

TEST_F(UndoFileTest, APolynomialErasedByMistakeComesBackWithUEvenAfterARestart) {
  const std::string file = path("t.tbl");
  {
    PtySession session(on_file(file));
    ASSERT_TRUE(wait_for_file_screen(session, file, "= ")) << session.screen_text();
    session.send("=1\r1,-2,0,3.5\r");
    ASSERT_TRUE(session.wait_for_row(3, " 1. f(x) = x^3 - 2x^2 + 3.5")) << session.screen_text();
    // "=" on the stored slot opens an empty editor, and Enter erases.
    session.send("=1\r\r");
    ASSERT_TRUE(session.wait_for_row(3, " 1.") && wait_for_file_screen(session, file, "= "))
        << session.screen_text();
    // Each save follows the screen that shows its change.
    EXPECT_TRUE(session.wait_until([&] { return table_to_text(table_in(file)).empty(); }))
        << read_bytes(file);
    session.send("u");
    ASSERT_TRUE(session.wait_for_row(3, " 1. f(x) = x^3 - 2x^2 + 3.5") &&
                session.wait_for_row(13, "Undone: f(x) erased") &&
                wait_for_file_screen(session, file, "= + - * / "))
        << session.screen_text();
    EXPECT_TRUE(session.wait_until([&] {
      return table_to_text(table_in(file)) == "f 1,-2,0,3.5\n";
    })) << read_bytes(file);
    session.send("\x1b");
    ASSERT_TRUE(session.wait_for_exit().has_value());
  }
  // On a terminal of 24 rows the message row is row 12; U redoes the erasing.
  PtySession again(on_file(file, 24));
  ASSERT_TRUE(wait_for_file_screen(again, file, "= + - * / ")) << again.screen_text();
  EXPECT_EQ(again.row(2), " 1. f(x) = x^3 - 2x^2 + 3.5");
  again.send("U");
  ASSERT_TRUE(again.wait_for_row(12, "Redone: f(x) erased") && again.wait_for_row(2, " 1."))
      << again.screen_text();
  again.send("uu");
  ASSERT_TRUE(again.wait_for_row(12, "Undone: f(x) created") && again.wait_for_row(2, " 1."))
      << again.screen_text();
  again.send("u");
  ASSERT_TRUE(again.wait_for_row(12, "Nothing to undo")) << again.screen_text();
}

/// A number as a user types it: whole, with a point, or -0.
std::string typed_number(std::mt19937& random) {
  static const std::vector<std::string> numbers = {
      "-0", "0.1", "-2.5", "3", "1234567.891", "0.000000001", "-99", "1,0", "2,-0,0.3"};
  return numbers[random() % numbers.size()];
}

/// The keys of one change to the table, chosen among those that the main
/// screen offers: a polynomial stored or erased, a sum, difference or
/// product stored (somewhere in slots 1 to 10, so that the table is
/// condensed after it).
std::string random_change(std::mt19937& random, const PolynomialTable& table) {
  int stored = 0;
  while (stored < last_slot && !is_empty(table.slot(stored + 1))) {
    ++stored;
  }
  const auto slot = [&random](int count) { return std::to_string(1 + random() % count); };
  const auto kind = random() % 4;
  if (stored == 0 || (kind == 0 && stored < last_slot)) {
    return "=" + slot(std::min(stored + 1, last_slot)) + "\r" + typed_number(random) + "\r";
  }
  if (kind == 1 && stored < last_slot) {
    return "=" + slot(stored) + "\r\r";
  }
  const std::string first = slot(stored);
  const std::string second = slot(stored);
  const int degrees = table.slot(std::stoi(first)).polynomial.degree +
                      table.slot(std::stoi(second)).polynomial.degree;
  const char command = kind == 3 && degrees <= max_degree ? '*' : "+-"[random() % 2];
  return command + first + "\r" + second + "\r" + slot(last_slot) + "\r";
}

/// A sitting of changes, each of which alters the table, and the table
/// shown before and after each: tables[k] is the one after k changes.
struct Sitting {
  std::string keys;
  std::vector<PolynomialTable> tables{PolynomialTable{}};
};

Sitting random_sitting(std::mt19937& random, int changes) {
  Sitting sitting;
  while (static_cast<int>(sitting.tables.size()) <= changes) {
    const std::string change = random_change(random, sitting.tables.back());
    PolynomialTable after = replay_session(sitting.keys + change).table;
    if (!is_same_table(after, sitting.tables.back())) {
      sitting.keys += change;
      sitting.tables.push_back(std::move(after));
    }
  }
  return sitting;
}

/// The slot rows that the main screen shows for the table.
std::vector<std::string> slot_rows(const PolynomialTable& table) {
  const Screen screen = replay_session("", table).screen;
  std::vector<std::string> rows;
  for (int row = 3; row <= 12; ++row) {
    std::string text = row_text(screen, row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

bool shows_rows(const harness::PtySession& session, const std::vector<std::string>& rows) {
  for (int row = 3; row <= 12; ++row) {
    if (session.row(row) != rows[static_cast<std::size_t>(row - 3)]) {
      return false;
    }
  }
  return true;
}

/// How many sittings each of the four loops runs: TARVESTO_UNDO_KILLS in
/// the environment asks for more (make fuzz-long does).
int sittings_per_loop() {
  const char* asked = std::getenv("TARVESTO_UNDO_KILLS");
  return asked != nullptr ? std::max(1, std::atoi(asked)) : 75;
}

/// Three hundred kills in four loops side by side, each sitting on a file
/// of its own. The sessions are the harness's own, not logged for the
/// renderer's verification: hundreds of sittings of the same few screens
/// would add nothing to it but time.
class UndoKillLoopTest : public UndoFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(UndoKillLoopTest, AfterAKillEveryUndoGivesBackTheTableShownBeforeThatChange) {
  std::mt19937 random(20270102U + static_cast<unsigned>(GetParam()));
  std::uniform_int_distribution<int> delay_us(0, 3000);
  const int sittings = sittings_per_loop();
  int saved_between = 0;
  for (int run = 0; run < sittings; ++run) {
    const std::string file = path("t" + std::to_string(run) + ".tbl");
    const Sitting sitting = random_sitting(random, 1 + static_cast<int>(random() % 6));
    {
      harness::PtySession session(on_file(file));
      ASSERT_TRUE(wait_for_file_screen(session, file, "= ")) << session.screen_text();
      session.send(sitting.keys);
      std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
      session.send_signal(SIGKILL);
      siginfo_t ended{};
      ASSERT_EQ(waitid(P_PID, static_cast<id_t>(session.pid()), &ended, WEXITED | WNOWAIT), 0);
    }
    // The file holds the table after some k of the changes, and k levels.
    const SavedTextReading saved = text_to_saved(read_bytes(file));
    ASSERT_TRUE(saved.ok()) << "run " << run << ": " << saved.error_line << ": " << saved.error;
    const std::size_t kept = saved.history.undo_levels().size();
    ASSERT_LT(kept, sitting.tables.size()) << "run " << run;
    ASSERT_TRUE(saved.history.redo_levels().empty()) << "run " << run;
    ASSERT_TRUE(is_same_table(saved.table, sitting.tables[kept]))
        << "run " << run << ": " << table_to_text(saved.table);
    saved_between += kept > 0 && kept + 1 < sitting.tables.size() ? 1 : 0;

    harness::PtySession restarted(on_file(file));
    ASSERT_TRUE(restarted.wait_until([&] { return restarted.row(1).ends_with(file); }))
        << restarted.screen_text();
    for (std::size_t k = kept; k > 0; --k) {
      restarted.send("u");
      const PolynomialTable& before = sitting.tables[k - 1];
      const std::vector<std::string> rows = slot_rows(before);
      ASSERT_TRUE(restarted.wait_until([&] {
        return is_same_table(table_in(file), before) && shows_rows(restarted, rows) &&
               restarted.row(13).starts_with("Undone: ");
      })) << "run "
          << run << ", undo " << kept - k + 1 << " of " << kept << ":\n"
          << restarted.screen_text() << read_bytes(file);
    }
    restarted.send("u");
    ASSERT_TRUE(restarted.wait_for_row(13, "Nothing to undo")) << restarted.screen_text();
    EXPECT_TRUE(is_same_table(table_in(file), sitting.tables[0]));
  }
  // For the record only, as it depends on the machine's speed.
  std::cout << saved_between << " of " << sittings << " kills fell between two saves\n";
}

INSTANTIATE_TEST_SUITE_P(FourLoops, UndoKillLoopTest, ::testing::Range(0, 4));

}  // namespace
}  // namespace tarvesto::e2e
