/*
 * Writes test sessions to files, one file for each test, and reads them back. Going out,
 * log_session turns a session into text and appends it to the running test's file, if the
 * environment names a folder. Coming back, read_session_logs splits each file into fields and
 * hands them one by one to the session being built, until an "end" field closes it. The text does
 * not hold the test's name, which is taken from the file name on reading.
 */
#include "support/session_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace tarvesto::testing {

// Packs an outcome into one string: a failure as it is, a notice behind a line feed, and an empty
// string for neither. If both are set, only the failure is kept. answered_outcome undoes this by
// looking at the first character.
std::string saved_answer(const SaveOutcome& outcome) {
  return outcome.failure.empty() && !outcome.notice.empty() ? "\n" + outcome.notice
                                                            : outcome.failure;
}

SaveOutcome answered_outcome(const std::string& answer) {
  if (answer.starts_with('\n')) {
    return {{}, answer.substr(1)};
  }
  return {answer, {}};
}

namespace {

/// One field of a session as the file holds it.
struct Field {
  std::string name;
  std::string value;
};

// A field is its name, a blank, the value's length in bytes and a line feed, then the value and
// another line feed: rows of 25 becomes "rows 2", then "25". Because the length is given, values
// may hold blanks and line feeds; names may not.
void add_field(std::string& text, std::string_view name, std::string_view value) {
  text.append(name).append(" ").append(std::to_string(value.size())).append("\n");
  text.append(value).append("\n");
}

void add_script(std::string& text, const ScriptedRun& run) {
  // This empty field must come first: on reading, it opens the script that the following fields
  // fill.
  add_field(text, "script", "");
  add_field(text, "keys", run.keys);
  add_field(text, "table", run.table_text);
  if (run.saver_name) {
    add_field(text, "saver", *run.saver_name);
  }
  for (const std::string& answer : run.saves) {
    add_field(text, "save", answer);
  }
}

void add_terminal(std::string& text, const TerminalRun& run) {
  add_field(text, "terminal", "");
  add_field(text, "term", run.term);
  add_field(text, "locale", run.locale);
  add_field(text, "rows", std::to_string(run.rows));
  add_field(text, "columns", std::to_string(run.columns));
  add_field(text, "tarvesto", run.tarvesto ? "1" : "0");
  for (const std::string& argument : run.arguments) {
    add_field(text, "argument", argument);
  }
  for (const int signal_number : run.ignored_signals) {
    add_field(text, "ignored", std::to_string(signal_number));
  }
  for (const LoggedInput& input : run.input) {
    // The time goes before the first blank and the bytes after it; input_of splits there, so the
    // bytes may hold blanks themselves.
    add_field(text, "input", std::to_string(input.after.count()) + " " + input.bytes);
  }
}

/// The fields of a text, in order; throws where the format breaks.
std::vector<Field> fields_of(const std::string& text) {
  std::vector<Field> fields;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find(' ', at);
    const std::size_t line_end = text.find('\n', at);
    // A blank beyond the line's end belongs to a later field, so this line has no length.
    if (blank == std::string::npos || line_end == std::string::npos || blank > line_end) {
      throw std::runtime_error("a session log field has no length");
    }
    const std::size_t length = std::stoul(text.substr(blank + 1, line_end - blank - 1));
    // The line feed after the value must exist and stand exactly where the length says. For "rows
    // 2" and "25", the first line ends at 6, the value's line feed is at 9, and the next field
    // starts at 10.
    if (line_end + 1 + length >= text.size() || text[line_end + 1 + length] != '\n') {
      throw std::runtime_error("a session log field is cut short");
    }
    fields.push_back({text.substr(at, blank - at), text.substr(line_end + 1, length)});
    at = line_end + 2 + length;
  }
  return fields;
}

LoggedInput input_of(const std::string& value) {
  const std::size_t blank = value.find(' ');
  if (blank == std::string::npos) {
    throw std::runtime_error("a logged input has no time");
  }
  return {std::chrono::microseconds(std::stoll(value.substr(0, blank))), value.substr(blank + 1)};
}

// Lists grow with each "save" field, while a repeated single value replaces the earlier one.
// Unknown names are skipped without an error.
void take_script_field(ScriptedRun& run, const Field& field) {
  if (field.name == "keys") {
    run.keys = field.value;
  } else if (field.name == "table") {
    run.table_text = field.value;
  } else if (field.name == "saver") {
    run.saver_name = field.value;
  } else if (field.name == "save") {
    run.saves.push_back(field.value);
  }
}

void take_terminal_field(TerminalRun& run, const Field& field) {
  if (field.name == "term") {
    run.term = field.value;
  } else if (field.name == "locale") {
    run.locale = field.value;
  } else if (field.name == "rows") {
    run.rows = std::stoi(field.value);
  } else if (field.name == "columns") {
    run.columns = std::stoi(field.value);
  } else if (field.name == "tarvesto") {
    run.tarvesto = field.value == "1";
  } else if (field.name == "argument") {
    run.arguments.push_back(field.value);
  } else if (field.name == "ignored") {
    run.ignored_signals.push_back(std::stoi(field.value));
  } else if (field.name == "input") {
    run.input.push_back(input_of(field.value));
  }
}

/// Gives the field to the session that it belongs to; false at its end.
bool take_field(LoggedSession& session, const Field& field) {
  if (field.name == "end") {
    return false;
  }
  // An opening field starts an empty script or terminal run; later fields go to whichever is open.
  // Fields before any opening are dropped.
  if (field.name == "script") {
    session.script.emplace();
  } else if (field.name == "terminal") {
    session.terminal.emplace();
  } else if (session.script) {
    take_script_field(*session.script, field);
  } else if (session.terminal) {
    take_terminal_field(*session.terminal, field);
  }
  return true;
}

/// The running test's name as a file name.
std::string test_file_name() {
  // There is no current test when a session is logged outside one, such as in static setup.
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info == nullptr ? std::string("outside-a-test")
                                     : std::string(info->test_suite_name()) + "." + info->name();
  // Parameterised tests have slashes in their names, which would be read as folders:
  // Sizes/ViewTest.Shows/0 becomes Sizes_ViewTest.Shows_0.
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

void append_to(const std::filesystem::path& file, const std::string& text) {
  // Appending keeps the earlier sessions of the same test, including those of former runs. The
  // whole text goes out in one write, so that it is placed at the file's end in one piece.
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    throw std::runtime_error("cannot open the session log " + file.string());
  }
  const ssize_t written = write(descriptor, text.data(), text.size());
  // Closed before the count is checked, so the descriptor is released on the failing path too.
  close(descriptor);
  if (written != static_cast<ssize_t>(text.size())) {
    throw std::runtime_error("cannot write the session log " + file.string());
  }
}

}  // namespace

std::string session_text(const LoggedSession& session) {
  std::string text;
  // One kind is written per session; a script wins if both are set.
  if (session.script) {
    add_script(text, *session.script);
  } else if (session.terminal) {
    add_terminal(text, *session.terminal);
  }
  add_field(text, "end", "");
  return text;
}

std::vector<LoggedSession> sessions_of_text(const std::string& text, const std::string& test) {
  std::vector<LoggedSession> sessions;
  LoggedSession session{test, {}, {}};
  for (const Field& field : fields_of(text)) {
    if (!take_field(session, field)) {
      sessions.push_back(std::move(session));
      // The old session was moved from, so the next one starts from a new object with the same
      // test name.
      session = LoggedSession{test, {}, {}};
    }
  }
  // Fields left open here mean that the last "end" is absent, as after a write that stopped
  // halfway.
  if (session.script || session.terminal) {
    throw std::runtime_error("a session log ends inside a session");
  }
  return sessions;
}

std::optional<std::filesystem::path> session_log_folder() {
  const char* folder = std::getenv(session_log_variable);
  // An empty variable turns logging off just as an unset one does.
  if (folder == nullptr || *folder == '\0') {
    return std::nullopt;
  }
  return std::filesystem::path(folder);
}

void log_session(const LoggedSession& session) {
  const std::optional<std::filesystem::path> folder = session_log_folder();
  if (!folder) {
    return;
  }
  // Does nothing if the folder is already there.
  std::filesystem::create_directories(*folder);
  append_to(*folder / test_file_name(), session_text(session));
}

std::vector<LoggedSession> read_session_logs(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  // A folder that does not exist gives no sessions rather than an error.
  if (std::filesystem::is_directory(folder)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      files.push_back(entry.path());
    }
  }
  // Sorted by path, so the sessions come in the same order on each reading; within a file they
  // keep the order in which they were logged.
  std::sort(files.begin(), files.end());
  std::vector<LoggedSession> sessions;
  for (const std::filesystem::path& file : files) {
    std::ifstream stream(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), {});
    // A malformed file throws from here and ends the whole reading, not just that file's.
    std::vector<LoggedSession> more = sessions_of_text(text, file.filename().string());
    std::move(more.begin(), more.end(), std::back_inserter(sessions));
  }
  return sessions;
}

}  // namespace tarvesto::testing
