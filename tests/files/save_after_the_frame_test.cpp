// The save after the frame: the screen that shows a change is shown before
// the change is saved, however long the disk takes, and a failed save is on
// the next screen shown, before any key is read.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "console/console.h"
#include "console/screen_text.h"
#include "faulty_file_system.h"
#include "files/table_file.h"
#include "support/own_folder.h"

namespace tarvesto {
namespace {

using testing::FaultyFileSystem;

/// Scripted keys, with every screen that the program had shown noted, and
/// whether it was shown before a wait for a key.
class WatchedKeyboard final : public KeyboardAndScreen {
 public:
  WatchedKeyboard(const Screen& screen, std::string_view keys) : screen_(screen), keys_(keys) {}

  Key read_key() override {
    note(true);
    return keys_.read_key();
  }
  KeyboardInput read_input() override {
    note(true);
    return keys_.read_input();
  }
  void show() override { note(false); }

  struct Shown {
    std::string row_3;
    std::string row_13;
    bool before_a_key = false;
  };
  [[nodiscard]] const std::vector<Shown>& shown() const { return shown_; }

 private:
  void note(bool before_a_key) {
    shown_.push_back({row_text(screen_, 3), row_text(screen_, 13), before_a_key});
  }

  const Screen& screen_;
  ScriptedKeyboard keys_;
  std::vector<Shown> shown_;
};

class SaveAfterTheFrameTest : public testing::OwnFolderTest {
 protected:
  SaveAfterTheFrameTest() : OwnFolderTest("tarvesto-frame-") {}
};

TEST_F(SaveAfterTheFrameTest, TheChangeIsShownBeforeTheSlowSaveAndAFailureBeforeTheNextKey) {
  FaultyFileSystem files;
  TableFile file(folder_ + "/t.tbl", files);
  Screen screen;
  WatchedKeyboard keyboard(screen, "=1\r5\r=2\r6\r\x1b");
  Console console(screen, keyboard);
  // Each sync of a new file notes what the terminal shows meanwhile; the
  // second save's sync fails.
  std::vector<std::string> shown_at_sync;
  files.before_each(FileCall::sync, [&] {
    shown_at_sync.push_back(keyboard.shown().empty() ? "" : keyboard.shown().back().row_3);
    if (shown_at_sync.size() == 2) {
      files.fail(FileCall::sync, EIO, 1);
    }
  });
  PolynomialTable table;
  run_command_loop(console, table, &file);
  EXPECT_EQ(shown_at_sync, (std::vector<std::string>{" 1. f(x) = 5", " 1. f(x) = 5"}));
  // After the failed save the next screen shown, the one that waits for
  // the Esc, says so.
  const WatchedKeyboard::Shown& last = keyboard.shown().back();
  EXPECT_TRUE(last.before_a_key);
  EXPECT_EQ(last.row_13, "Not saved: cannot sync: Input/output error");
}

}  // namespace
}  // namespace tarvesto
