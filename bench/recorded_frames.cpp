#include "recorded_frames.h"

#include "app/command_loop.h"
#include "console/console.h"
#include "console/keyboard.h"
#include "poly/table.h"

namespace tarvesto::bench {

namespace {

/// Scripted keys that note the screen each time the program asks for one.
class RecordingKeyboard final : public KeyboardAndScreen {
 public:
  RecordingKeyboard(const Screen& screen, std::string_view keys, RecordedSession& session)
      : screen_(screen), script_(keys), session_(session) {}

  Key read_key() override {
    session_.frames.push_back(screen_);
    const Key key = script_.read_key();
    session_.keys.push_back(key.text());
    return key;
  }

 private:
  const Screen& screen_;
  ScriptedKeyboard script_;
  RecordedSession& session_;
};

}  // namespace

RecordedSession record_frames(std::string_view keys) {
  RecordedSession session;
  Screen screen;
  PolynomialTable table;
  RecordingKeyboard keyboard(screen, keys, session);
  Console console(screen, keyboard);
  try {
    run_command_loop(console, table);
  } catch (const InputClosed&) {
    // The keys ran out at the last frame.
  }
  return session;
}

std::string terminal_bytes(const std::string& key) {
  if (key == std::string("\0;", 2)) {
    return "\x1bOP";
  }
  return key;
}

}  // namespace tarvesto::bench
