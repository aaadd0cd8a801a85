/*
 * Runs a scripted session and writes its keys, starting table and the saver's answers to the
 * session log. When there is a saver, it is wrapped so that each answer is noted on its way back
 * to the program.
 */
#include "support/logged_replay.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "poly/table_text.h"
#include "support/session_log.h"

namespace tarvesto::testing {

namespace {

/// The test's saver, its answers noted.
class NotingSaver final : public TableSaver {
 public:
  NotingSaver(TableSaver& saver, std::vector<std::string>& answers)
      : saver_(saver), answers_(answers) {}

  [[nodiscard]] std::string name() const override { return saver_.name(); }
  SaveOutcome save(const PolynomialTable& table, const TableHistory& history) override {
    SaveOutcome outcome = saver_.save(table, history);
    // Noted after the real save has returned; a save that throws leaves no answer.
    answers_.push_back(saved_answer(outcome));
    return outcome;
  }

 private:
  TableSaver& saver_;
  std::vector<std::string>& answers_;
};

}  // namespace

SessionResult replay(std::string_view keys, PolynomialTable table, TableSaver* saver) {
  // The table is turned to text before it is moved into the session below.
  ScriptedRun run{std::string(keys), table_to_text(table), std::nullopt, {}};
  if (saver == nullptr) {
    log_session({"", std::move(run), std::nullopt});
    return replay_session(keys, std::move(table));
  }
  run.saver_name = saver->name();
  // The wrapper keeps a reference to run.saves, so run must stay in place until the session is
  // over; it is logged afterwards, when the answers are complete.
  NotingSaver noting(*saver, run.saves);
  SessionResult result = replay_session(keys, std::move(table), &noting);
  log_session({"", std::move(run), std::nullopt});
  return result;
}

}  // namespace tarvesto::testing
