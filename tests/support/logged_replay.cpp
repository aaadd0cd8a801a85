#include "support/logged_replay.h"

#include <optional>
#include <string>
#include <utility>

#include "poly/table_text.h"
#include "support/session_log.h"

namespace tarvesto::testing {

SessionResult replay(std::string_view keys, PolynomialTable table, TableSaver* saver) {
  ScriptedRun run{std::string(keys), table_to_text(table), std::nullopt};
  if (saver != nullptr) {
    run.saver_name = saver->name();
  }
  log_session({"", std::move(run), std::nullopt});
  return replay_session(keys, std::move(table), saver);
}

}  // namespace tarvesto::testing
