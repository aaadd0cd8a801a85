// The renderer's verification over whole sessions: a session's keys run
// through the command loop on the in-memory console, the screen noted each
// time the loop waits for input (the frames a real terminal would be sent)
// and once more as the loop leaves it; then each frame rendered from the one
// before for a terminal type, applied in libvterm, must show exactly that
// frame. The terminal types are the 14 of renderer_checks.h, in each locale.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "console/screen.h"
#include "poly/table.h"
#include "render/screen_view.h"
#include "renderer_checks.h"

namespace tarvesto::verification {

/// The frames of one session, named for the failure messages.
struct Session {
  std::string name;
  std::vector<Screen> frames;
};

/// What the command loop reads in a session, in order.
using Inputs = std::vector<KeyboardInput>;

/// The keys and pastes that a key script stands for (console/keyboard.h).
Inputs inputs_of_script(std::string_view keys);

/// A table saver's title and its answers to each save, in order (empty:
/// kept); once they run out it keeps every table.
struct SaverAnswers {
  std::string name;
  std::vector<std::string> answers;
};

/// The screens the command loop shows for the inputs from the table, with
/// such a saver when there is one.
std::vector<Screen> frames_of(const Inputs& inputs, PolynomialTable table = {},
                              const std::optional<SaverAnswers>& saver = std::nullopt);

/// The first frame of the session that the terminal does not show as
/// rendered, described; empty when every one shows.
std::string first_wrong_frame(const Session& session, const fuzz::RenderTarget& target,
                              ScreenView view, bool utf8);

/// Of the session's updates (each from the frame the terminal shows
/// before it), how many change one row at most and how many more, and the
/// first whose bytes differ from the whole planner's (which takes no fast
/// path and drops no place as beaten), or come under the fewest bytes
/// counted for it, described.
struct FastPathComparison {
  std::size_t one_row_updates = 0;
  std::size_t several_row_updates = 0;
  std::string first_difference;
};
FastPathComparison compare_fast_path(const Session& session, const fuzz::RenderTarget& target,
                                     ScreenView view);

/// A terminal type in a locale.
struct Case {
  std::string_view term;
  bool utf8;
};

/// A failure names the case as its test name does.
void PrintTo(const Case& the_case, std::ostream* out);

/// The 14 terminal types in both locales.
std::vector<Case> every_case();

/// The case's test name: its terminal type and locale.
std::string case_name(const ::testing::TestParamInfo<Case>& param_info);

/// The case's terminal type; null where this machine lacks its entry.
const fuzz::RenderTarget* target_of(const Case& the_case);

/// Checks the session on 25 rows and, when asked, on 24 (row 2 left out).
void expect_session_shown(const Session& session, const fuzz::RenderTarget& target, bool utf8,
                          bool also_24_rows);

/// Checks every session of the case on 25 rows, and every fourth on 24
/// rows, which keeps the run short.
void expect_every_frame_shown(const std::vector<Session>& sessions, const Case& the_case);

}  // namespace tarvesto::verification
