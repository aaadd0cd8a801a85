// The test suite's own sessions, written down as the tests run them so that
// a later test can replay every one (the renderer's verification does).
//
// Nothing is written unless the environment variable TARVESTO_SESSION_LOG
// names a folder; ctest sets it for every test. Each session is appended to
// the folder's file of the running test (its suite and name, '/' made '_'),
// which is created as needed. The format takes any bytes: a session is a
// run of fields, each its name, a blank, the length of its value in decimal
// and a line feed, then the value's bytes and a line feed, and the field
// "end" closes the session. A session is written in one write(2) on a file
// opened for appending, so two processes that share a file never interleave
// their sessions.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "poly/table_saver.h"

namespace tarvesto::testing {

/// The environment variable that names the folder.
inline constexpr const char* session_log_variable = "TARVESTO_SESSION_LOG";

/// Bytes that went into a terminal's input in one write, and when.
struct LoggedInput {
  /// Counted from the program's start.
  std::chrono::microseconds after{0};
  std::string bytes;
};

/// A session run through the command loop on the in-memory console.
struct ScriptedRun {
  /// The key script (console/keyboard.h's ScriptedKeyboard reads it).
  std::string keys;
  /// The table it starts from, in the table file's text format.
  std::string table_text;
  /// The title that the table saver gave, if there was one.
  std::optional<std::string> saver_name;
  /// What it answered to each save, in order (saved_answer's form).
  std::vector<std::string> saves;
};

/// A save's outcome as one answer of the log: the failure, or a line feed
/// and the notice of a save that kept the table (no failure starts so).
std::string saved_answer(const SaveOutcome& outcome);
/// The outcome that saved_answer wrote.
SaveOutcome answered_outcome(const std::string& answer);

/// A program run in a pseudo-terminal.
struct TerminalRun {
  std::string term;
  std::string locale;
  int rows = 0;
  int columns = 0;
  /// False when the program was another one (a shell, cat).
  bool tarvesto = false;
  /// The arguments after the program's name.
  std::vector<std::string> arguments;
  /// Signals that the program started with ignored.
  std::vector<int> ignored_signals;
  /// What its terminal's input was given: keys and the terminal's answers.
  std::vector<LoggedInput> input;
};

struct LoggedSession {
  /// The file the session was read from: the test that ran it.
  std::string test;
  /// One of the two holds it: the run that the session was.
  std::optional<ScriptedRun> script;
  std::optional<TerminalRun> terminal;
};

/// Appends the session to the running test's file, when the environment
/// names a folder; throws std::runtime_error when it cannot be written.
void log_session(const LoggedSession& session);

/// The folder that the environment names; nothing when it names none.
std::optional<std::filesystem::path> session_log_folder();

/// Every session in every file of the folder, by file name and in order;
/// throws std::runtime_error on a file that the format does not read.
std::vector<LoggedSession> read_session_logs(const std::filesystem::path& folder);

/// The text of one session, and the sessions of a text: the file format.
std::string session_text(const LoggedSession& session);
std::vector<LoggedSession> sessions_of_text(const std::string& text, const std::string& test);

}  // namespace tarvesto::testing
