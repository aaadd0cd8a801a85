#include "app/session.h"

#include <utility>

#include "app/command_loop.h"
#include "console/console.h"
#include "console/keyboard.h"

namespace tarvesto {

SessionResult replay_session(std::string_view keys, PolynomialTable table, TableSaver* saver,
                             TableHistory history) {
  SessionResult result{Screen{}, std::move(table), std::move(history)};
  ScriptedKeyboard keyboard(keys);
  Console console(result.screen, keyboard);
  try {
    run_command_loop(console, result.table, result.history, saver);
  } catch (const InputClosed&) {
    // The script is over; the screen stays as the program left it.
  }
  return result;
}

}  // namespace tarvesto
