#include "frame_verification.h"

#include <algorithm>
#include <utility>

#include "app/command_loop.h"
#include "console/console.h"
#include "console/escaped_text.h"
#include "poly/table_saver.h"
#include "render/frame.h"
#include "render/renderer.h"
#include "render/update_bound.h"
#include "support/session_log.h"
#include "support/terminfo_packages.h"

namespace tarvesto::verification {

namespace {

using fuzz::EmulatedTerminal;
using fuzz::RenderTarget;

/// Inputs from a list that note the screen each time the program waits
/// for one, as a real terminal draws it then.
class RecordingKeyboard final : public KeyboardAndScreen {
 public:
  // Only references are kept, so the screen, the inputs and the list of frames must outlive the
  // keyboard; frames_of declares them before it.
  RecordingKeyboard(const Screen& screen, const Inputs& inputs, std::vector<Screen>& frames)
      : screen_(screen), inputs_(inputs), frames_(frames) {}

  // Notes the screen once per call, then passes over inputs that are not keys. With a paste
  // followed by a key, one call records one frame, drops the paste and returns the key. Running
  // out throws InputClosed, which frames_of catches to end the session.
  Key read_key() override {
    frames_.push_back(screen_);
    while (next_ < inputs_.size()) {
      const KeyboardInput& input = inputs_[next_++];
      if (std::holds_alternative<Key>(input)) {
        return std::get<Key>(input);
      }
    }
    throw InputClosed();
  }

  KeyboardInput read_input() override {
    // The screen is noted before the check for remaining inputs, so the one on display when they
    // run out is recorded too.
    frames_.push_back(screen_);
    if (next_ == inputs_.size()) {
      throw InputClosed();
    }
    return inputs_[next_++];
  }

 private:
  const Screen& screen_;
  const Inputs& inputs_;
  std::size_t next_ = 0;
  std::vector<Screen>& frames_;
};

/// Answers each save as the saver it stands for did.
class AnsweringSaver final : public TableSaver {
 public:
  explicit AnsweringSaver(const SaverAnswers& answers) : answers_(answers) {}
  [[nodiscard]] std::string name() const override { return answers_.name; }
  // The table and history do not affect the answer; only the number of earlier saves does. With
  // two answers, the third save and later ones get a default SaveOutcome.
  SaveOutcome save(const PolynomialTable& /*table*/, const TableHistory& /*history*/) override {
    return next_ < answers_.answers.size()
               ? tarvesto::testing::answered_outcome(answers_.answers[next_++])
               : SaveOutcome{};
  }

 private:
  const SaverAnswers& answers_;
  std::size_t next_ = 0;
};

/// How many rows have a cell that differs.
std::size_t changed_rows(const Frame& before, const Frame& after) {
  std::size_t rows = 0;
  for (std::size_t row = 0; row < before.rows.size(); ++row) {
    rows += before.rows[row] != after.rows[row] ? 1 : 0;
  }
  return rows;
}

}  // namespace

Inputs inputs_of_script(std::string_view keys) {
  Inputs inputs;
  ScriptedKeyboard script(keys);
  try {
    // The loop has no other exit than the InputClosed that read_input throws at the end of the
    // script.
    for (;;) {
      inputs.push_back(script.read_input());
    }
  } catch (const InputClosed&) {
    // The script is over.
  }
  return inputs;
}

// The table is taken by value, so what the command loop does to it stays within this call and the
// caller's inputs can be replayed from the same start.
std::vector<Screen> frames_of(const Inputs& inputs, PolynomialTable table,
                              const std::optional<SaverAnswers>& saver) {
  std::vector<Screen> frames;
  Screen screen;
  RecordingKeyboard keyboard(screen, inputs, frames);
  Console console(screen, keyboard);
  // Stays empty without a saver, and the loop then gets a null pointer instead of a saver with no
  // answers.
  std::optional<AnsweringSaver> answering;
  if (saver) {
    answering.emplace(*saver);
  }
  try {
    run_command_loop(console, table, answering ? &*answering : nullptr);
  } catch (const InputClosed&) {
    // The inputs ran out at the last frame.
  }
  // If the inputs ran out, the read that threw has already noted a frame, so the last two entries
  // can be alike.
  frames.push_back(screen);  // as the program leaves it
  return frames;
}

std::string first_wrong_frame(const Session& session, const RenderTarget& target, ScreenView view,
                              bool utf8) {
  const int rows = shown_rows(view);
  EmulatedTerminal terminal(rows, Screen::columns, utf8);
  terminal.feed(target.power_on);
  // Empty until the first update, which is therefore rendered with no earlier frame to build on.
  std::optional<Frame> shown;
  for (std::size_t k = 0; k < session.frames.size(); ++k) {
    const Frame next = frame_of(session.frames[k], view);
    const FrameUpdate update =
        render_update(shown ? &*shown : nullptr, next, target.terminal, {rows, Screen::columns});
    terminal.feed(update.bytes);
    const std::string wrong =
        fuzz::mismatch(terminal, grid_of(next), grid_of(update.shown), target);
    if (!wrong.empty()) {
      return "frame " + std::to_string(k) + ": " + wrong;
    }
    // The next update starts from the frame this update reports as shown, which is kept apart from
    // the requested one.
    shown = update.shown;
  }
  return {};
}

// Both renderers get the same starting frame, the one the whole planner's last update reported, so
// a difference belongs to a single update and is not carried over from earlier ones. The first
// frame has no predecessor and is neither counted nor compared.
FastPathComparison compare_fast_path(const Session& session, const RenderTarget& target,
                                     ScreenView view) {
  const int rows = shown_rows(view);
  const TerminalSize size{rows, Screen::columns};
  const TerminalCapabilities& terminal = target.terminal;
  Renderer fast(Planning::fast_path);
  Renderer whole(Planning::whole);
  FastPathComparison comparison;
  std::optional<Frame> shown;
  for (std::size_t k = 0; k < session.frames.size(); ++k) {
    const Frame next = frame_of(session.frames[k], view);
    const FrameUpdate update = whole.update(shown ? &*shown : nullptr, next, terminal, size);
    if (shown) {
      // An update that changes no cells, such as one that only moves the cursor, has zero changed
      // rows and counts among the one-row updates.
      ++(changed_rows(*shown, next) <= 1 ? comparison.one_row_updates
                                         : comparison.several_row_updates);
      const FrameUpdate quick = fast.update(&*shown, next, terminal, size);
      const std::size_t fewest =
          render::fewest_update_bytes(grid_of(*shown), grid_of(next), terminal);
      // The count is meant as a lower bound, so an update that gets by with fewer bytes disproves
      // it. A count of 12 against an update of 10 bytes is reported; 10 against 12 is accepted.
      if (fewest > update.bytes.size()) {
        comparison.first_difference = "frame " + std::to_string(k) + ": the fewest bytes " +
                                      std::to_string(fewest) + " exceed the update's " +
                                      std::to_string(update.bytes.size());
        return comparison;
      }
      // The reported frame must match as well as the bytes, because it is the starting point for
      // the next update.
      if (quick.bytes != update.bytes || quick.shown != update.shown) {
        comparison.first_difference = "frame " + std::to_string(k) + ": the planner sends " +
                                      escape_control_characters(quick.bytes) +
                                      ", the whole planner " +
                                      escape_control_characters(update.bytes);
        return comparison;
      }
    }
    shown = update.shown;
  }
  return comparison;
}

std::vector<Case> every_case() {
  std::vector<Case> cases;
  for (const bool utf8 : {true, false}) {
    for (const std::string_view term : fuzz::render_target_names()) {
      cases.push_back({term, utf8});
    }
  }
  return cases;
}

void PrintTo(const Case& the_case, std::ostream* out) {
  *out << the_case.term << (the_case.utf8 ? ", UTF-8" : ", 8-bit");
}

// Hyphens are replaced because the test library does not accept them in test names: a term "a-b"
// becomes "a_b_utf8" or "a_b_narrow". The locale suffix keeps the two cases of one terminal type
// apart.
std::string case_name(const ::testing::TestParamInfo<Case>& param_info) {
  std::string name(param_info.param.term);
  std::replace(name.begin(), name.end(), '-', '_');
  return name + (param_info.param.utf8 ? "_utf8" : "_narrow");
}

const RenderTarget* target_of(const Case& the_case) {
  return fuzz::find_render_target(the_case.term, the_case.utf8);
}

void expect_session_shown(const Session& session, const RenderTarget& target, bool utf8,
                          bool also_24_rows) {
  EXPECT_EQ(first_wrong_frame(session, target, ScreenView::whole, utf8), "")
      << target.name << ", 25 rows, " << session.name;
  if (also_24_rows) {
    EXPECT_EQ(first_wrong_frame(session, target, ScreenView::without_row_2, utf8), "")
        << target.name << ", 24 rows, " << session.name;
  }
}

void expect_every_frame_shown(const std::vector<Session>& sessions, const Case& the_case) {
  const RenderTarget* target = target_of(the_case);
  // Ends the function before the pointer is dereferenced, and makes a missing entry fail the test
  // instead of passing unnoticed.
  ASSERT_NE(target, nullptr) << testing::missing_terminfo_entry(the_case.term);
  for (std::size_t n = 0; n < sessions.size(); ++n) {
    // Sessions 0, 4, 8 and so on also get the 24-row check.
    expect_session_shown(sessions[n], *target, the_case.utf8, n % 4 == 0);
  }
}

}  // namespace tarvesto::verification
