/*
 * Turns logged runs of the program into sessions that can be rendered again. Scripted runs supply
 * their keys, table and saver directly, while terminal runs have their raw bytes decoded by
 * KeyInput at the logged times. Runs that cannot be replayed are set aside and most reasons are
 * tallied in ReplayCount, which is passed through by reference. Replays whose inputs merely begin
 * another's from the same start are then dropped, and the rest run through the command loop and
 * are checked frame by frame.
 */
#include "logged_replays.h"

#include <algorithm>
#include <csignal>
#include <utility>

#include "input/key_input.h"
#include "poly/table_text.h"
#include "renderer_checks.h"
#include "support/terminfo_packages.h"
#include "terminal_key_lists.h"

namespace tarvesto::verification {

namespace {

using testing::LoggedInput;
using testing::TerminalRun;

/// The bytes that a pseudo-terminal's line discipline turns into signals.
constexpr char interrupt_byte = '\x03';
constexpr char quit_byte = '\x1c';
constexpr char suspend_byte = '\x1a';

// Only these two spellings count: "en_US.UTF-8" and "C.utf8" match, while "en_US.utf-8" does not.
bool is_utf8(const std::string& locale) {
  return locale.find("UTF-8") != std::string::npos || locale.find("utf8") != std::string::npos;
}

// Null for a terminal type without a list; decoded_inputs then counts the run as unknown.
const std::vector<KeySequence>* key_list(const std::string& term) {
  const auto& lists = fuzz::terminal_key_lists();
  const auto found =
      std::find_if(lists.begin(), lists.end(),
                   [&](const fuzz::TerminalKeyList& list) { return list.term == term; });
  return found == lists.end() ? nullptr : &found->sequences;
}

bool ignores(const TerminalRun& run, int signal_number) {
  return std::find(run.ignored_signals.begin(), run.ignored_signals.end(), signal_number) !=
         run.ignored_signals.end();
}

/// What of one write the program reads; true with it when a signal from
/// the keyboard ended the program there.
std::pair<std::string, bool> reaching_program(const std::string& bytes, const TerminalRun& run) {
  std::string kept;
  for (const char byte : bytes) {
    // An ignored signal does not end the run. For "ab", the interrupt byte and "cd", the result is
    // "ab" and true, or "abcd" and false if the run ignored SIGINT.
    const bool ends = (byte == interrupt_byte && !ignores(run, SIGINT)) ||
                      (byte == quit_byte && !ignores(run, SIGQUIT));
    if (ends) {
      return {kept, true};
    }
    // The line discipline consumes these bytes even when their signal is ignored, so they must not
    // reach the key input.
    if (byte != interrupt_byte && byte != quit_byte && byte != suspend_byte) {
      kept += byte;
    }
  }
  return {kept, false};
}

void take_keys(KeyInput& input, Inputs& inputs) {
  while (std::optional<KeyboardInput> key = input.take_key()) {
    inputs.push_back(std::move(*key));
  }
}

/// Feeds the writes to the key input at their times, waits that ran out
/// between them ended as the program ends them.
Inputs decode(KeyInput& input, const TerminalRun& run) {
  Inputs inputs;
  for (const LoggedInput& written : run.input) {
    // The logged offsets are placed on the clock's epoch, so the replay follows the run's timing
    // without really waiting.
    const KeyClock::time_point now = KeyClock::time_point{} + written.after;
    // A wait that ran out by the time of this write is ended before the new bytes are received, or
    // they would be taken as arriving within it. With a deadline at 50 ms, a write at 50 ms finds
    // it expired and one at 49 ms does not.
    if (const std::optional<KeyClock::time_point> deadline = input.deadline();
        deadline && *deadline <= now) {
      input.wait_expired();
    }
    const auto [bytes, ended] = reaching_program(written.bytes, run);
    input.receive(bytes, now);
    take_keys(input, inputs);
    // Bytes from before the signal have already been taken as keys. A wait still open is not
    // ended, because the program was gone before it could run out.
    if (ended) {
      return inputs;
    }
  }
  if (input.deadline()) {
    input.wait_expired();  // nothing more came: the program's wait ran out
  }
  take_keys(input, inputs);
  return inputs;
}

// A single argument without a leading hyphen does not count, so such a run is still replayed.
bool answers_arguments(const TerminalRun& run) {
  return run.arguments.size() > 1 ||
         (run.arguments.size() == 1 && run.arguments.front().starts_with('-'));
}

/// A text that begins another's exactly when the inputs begin the other's.
std::string encoded(const Inputs& inputs) {
  std::string text;
  for (const KeyboardInput& input : inputs) {
    if (const Key* key = std::get_if<Key>(&input)) {
      // A key always takes two characters, a tag and a code, so one key's text cannot begin a
      // different key's.
      text += key->is_extended() ? 'e' : 'k';
      text += key->is_extended() ? key->text()[1] : key->character();
    } else {
      const Paste& paste = std::get<Paste>(input);
      std::string length = std::to_string(paste.text.size());
      // Twenty digits hold the largest 64-bit size, and the fixed width puts the length before the
      // text. A paste of "ab" starts with 'p', nineteen zeros, "2" and "ab". Without the length, a
      // paste of "a" could look like the beginning of it.
      text += 'p' + std::string(20 - length.size(), '0') + length + paste.text;
      text += paste.cut ? '1' : '0';
    }
  }
  return text;
}

/// Where a replay starts: its table and its saver.
std::string start_of(const Replay& replay) {
  // Replays are compared only when these texts are equal, since the same inputs can lead to
  // different screens from another table or with other save answers.
  std::string start = replay.table_text;
  if (replay.saver) {
    start += "\nsaver " + replay.saver->name;
    for (const std::string& answer : replay.saver->answers) {
      start += "\nanswer " + answer;
    }
  }
  return start;
}

}  // namespace

std::optional<Inputs> decoded_inputs(const TerminalRun& run, ReplayCount& count) {
  const bool utf8 = is_utf8(run.locale);
  const fuzz::RenderTarget* target = fuzz::find_render_target(run.term, utf8);
  const std::vector<KeySequence>* keys = key_list(run.term);
  // Both the render target and the key list are needed; lacking either one sets the run aside.
  if (target == nullptr || keys == nullptr) {
    ++count.unknown_terminal_types;
    return std::nullopt;
  }
  // As the program asks: only a terminal that places its cursor with an
  // ECMA-48 sequence is asked for its status.
  const bool ask_status = target->terminal.cursor_address(1, 1).starts_with("\x1b[");
  KeyInput input(*keys, utf8, ask_status);
  input.start();
  return decode(input, run);
}

// A script takes precedence when a session has one. Terminal sessions are counted before any are
// set aside, so that total includes other programs, runs that only answer their arguments, and
// unknown terminal types. A session with neither kind of run is dropped without being counted.
std::optional<Replay> replay_of(const testing::LoggedSession& session, ReplayCount& count) {
  if (session.script) {
    ++count.scripts;
    const testing::ScriptedRun& run = *session.script;
    std::optional<SaverAnswers> saver;
    if (run.saver_name) {
      saver = SaverAnswers{*run.saver_name, run.saves};
    }
    return Replay{session.test, run.table_text, std::move(saver), inputs_of_script(run.keys)};
  }
  if (!session.terminal) {
    return std::nullopt;
  }
  ++count.terminal_sessions;
  const TerminalRun& run = *session.terminal;
  if (!run.tarvesto) {
    ++count.other_programs;
    return std::nullopt;
  }
  if (answers_arguments(run)) {
    ++count.help_or_version;
    return std::nullopt;
  }
  std::optional<Inputs> inputs = decoded_inputs(run, count);
  if (!inputs) {
    return std::nullopt;
  }
  return Replay{session.test, "", std::nullopt, std::move(*inputs)};
}

std::vector<Replay> without_repeats(std::vector<Replay> replays, ReplayCount& count) {
  using Keyed = std::pair<std::pair<std::string, std::string>, Replay>;
  std::vector<Keyed> keyed;
  keyed.reserve(replays.size());
  for (Replay& replay : replays) {
    // The key is built in its own statement because the next one moves the replay away.
    auto key = std::make_pair(start_of(replay), encoded(replay.inputs));
    keyed.emplace_back(std::move(key), std::move(replay));
  }
  // Sorting puts a text directly before the texts it begins, so comparing each entry with its next
  // neighbour is enough. Keys a, then a b, then c encode as "ka", "kakb" and "kc": the first is
  // dropped as a repeat and two remain. Of equal entries only the last is kept, and the result is
  // in key order, not log order.
  std::sort(keyed.begin(), keyed.end(),
            [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
  std::vector<Replay> kept;
  for (std::size_t k = 0; k < keyed.size(); ++k) {
    const bool begins_next = k + 1 < keyed.size() &&
                             keyed[k + 1].first.first == keyed[k].first.first &&
                             keyed[k + 1].first.second.starts_with(keyed[k].first.second);
    if (begins_next) {
      ++count.repeats;
    } else {
      kept.push_back(std::move(keyed[k].second));
    }
  }
  return kept;
}

Session session_of(const Replay& replay) {
  TableTextReading reading = text_to_table(replay.table_text);
  // A table text that cannot be read gives an empty table, and the session still runs.
  PolynomialTable table = reading.ok() ? std::move(reading.table) : PolynomialTable{};
  return {replay.name, frames_of(replay.inputs, std::move(table), replay.saver)};
}

std::vector<Replay> replays_in(const std::filesystem::path& folder, ReplayCount& count) {
  std::vector<Replay> replays;
  std::string test;
  int number = 0;
  for (const testing::LoggedSession& logged : testing::read_session_logs(folder)) {
    // Numbering restarts whenever the test name changes, so it relies on a test's sessions being
    // next to each other. Sessions that are set aside still use up a number: if the first of two
    // is skipped, the other is named "session 2".
    number = logged.test == test ? number + 1 : 1;
    test = logged.test;
    if (std::optional<Replay> replay = replay_of(logged, count)) {
      replay->name += ", session " + std::to_string(number);
      replays.push_back(std::move(*replay));
    }
  }
  return without_repeats(std::move(replays), count);
}

std::size_t expect_replays_shown(const std::vector<Replay>& replays, const Case& the_case) {
  const fuzz::RenderTarget* target = target_of(the_case);
  // The test library's ASSERT macros need a function returning void, so this one records the
  // failure and carries on; the loop condition then keeps the null pointer from being used, and
  // the result is 0.
  EXPECT_NE(target, nullptr) << testing::missing_terminfo_entry(the_case.term);
  std::size_t frames = 0;
  for (std::size_t n = 0; target != nullptr && n < replays.size(); ++n) {
    const Session session = session_of(replays[n]);
    // Counts a session's frames once, even if it is also checked on 24 rows.
    frames += session.frames.size();
    expect_session_shown(session, *target, the_case.utf8, n % 4 == 0);
  }
  return frames;
}

}  // namespace tarvesto::verification
