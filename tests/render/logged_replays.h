// The test suite's logged sessions (support/session_log.h) as the command
// loop on the in-memory console replays them.
//
// A scripted session replays its keys from its table (read back from the
// table file's text; an empty one where that is refused) with a saver that
// answers each save as the test's saver did. An end-to-end session replays what went into its
// terminal's input, keys and the terminal's answers alike, through the program's own key input
// (terminal/key_input.h) with the key list of its terminal type, each write at the time it went, so
// that a lone Esc or a split sequence is decided as the program decided it. The bytes that the
// terminal's line discipline turns into signals never reach the program: Ctrl-Z is left out, Ctrl-C
// and Ctrl-\ end the session unless it ignored their signal. What the in-memory console cannot do
// it leaves out: the size is always 80x25, and a session on a table file starts from an empty table
// without a saver. Left out altogether: sessions of other programs (cat, a shell, the job shell),
// of a terminal type that the 14 of renderer_checks.h lack, and of the program asked for its help
// or version.
//
// Sessions that repeat another, or whose inputs begin another's from the
// same start, are dropped: their every frame is one of the longer one's.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frame_verification.h"
#include "support/session_log.h"

namespace tarvesto::verification {

/// Where a session starts and what the command loop reads in it.
struct Replay {
  std::string name;
  std::string table_text;
  std::optional<SaverAnswers> saver;
  Inputs inputs;
};

/// How many sessions of each kind were logged, and how many left out.
struct ReplayCount {
  std::size_t scripts = 0;
  std::size_t terminal_sessions = 0;
  std::size_t other_programs = 0;
  std::size_t unknown_terminal_types = 0;
  std::size_t help_or_version = 0;
  std::size_t repeats = 0;
};

/// The session's replay, counted; nothing when it is left out.
std::optional<Replay> replay_of(const testing::LoggedSession& session, ReplayCount& count);

/// The inputs of a terminal session; nothing when it is left out.
std::optional<Inputs> decoded_inputs(const testing::TerminalRun& run, ReplayCount& count);

/// The replays without those that repeat or begin another, counted.
std::vector<Replay> without_repeats(std::vector<Replay> replays, ReplayCount& count);

/// The frames of a replay.
Session session_of(const Replay& replay);

/// Every session logged in the folder's files, replayed, named by its file
/// and its number there, without repeats; counted.
std::vector<Replay> replays_in(const std::filesystem::path& folder, ReplayCount& count);

/// Checks every frame of the replays for the case on 25 rows, and every
/// fourth replay's on 24 rows as well; the number of frames checked.
std::size_t expect_replays_shown(const std::vector<Replay>& replays, const Case& the_case);

}  // namespace tarvesto::verification
