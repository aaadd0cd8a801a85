#include "files/table_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "console/escaped_text.h"
#include "files/file_lock.h"
#include "files/file_names.h"
#include "files/table_file_error.h"
#include "poly/saved_text.h"
#include "poly/table_text.h"

namespace tarvesto {

namespace {

/// The path with every symbolic link resolved; the path itself if that
/// fails, which only a file removed this instant can make happen.
std::string resolved(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> target(realpath(path.c_str(), nullptr),
                                                           &std::free);
  return target ? std::string(target.get()) : path;
}

/// Takes the identity of the open file into known; false when it cannot
/// be told.
bool take_identity(FileSystem& files, KnownFile& known) {
  struct stat status {};
  if (files.fstat(known.descriptor, status) != 0) {
    return false;
  }
  known.device = status.st_dev;
  known.inode = status.st_ino;
  return true;
}

}  // namespace

TableFile::TableFile(const std::string& path, FileSystem& files) : files_(files), path_(path) {
  const std::string shown_path = escape_control_characters(path);
  const LockedFile file = open_locked(files_, path, shown_path);
  known_.descriptor = file.descriptor;
  created_empty_ = file.created;
  target_ = resolved(path);
  try {
    if (!take_identity(files_, known_)) {
      throw TableFileError(shown_path + ": cannot look at it: " + std::strerror(errno),
                           exit_bad_file);
    }
    notice_ = settle_left_over_files(files_, target_, split_path(target_).name);
    read_table(shown_path);
  } catch (...) {
    files_.close(known_.descriptor);
    throw;
  }
}

TableFile::~TableFile() {
  struct stat named {};
  struct stat opened {};
  if (created_empty_ && files_.stat(target_, named) == 0 &&
      files_.fstat(known_.descriptor, opened) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino && opened.st_size == 0) {
    files_.unlink(target_);  // still locked: no other tarvesto uses it
  }
  settle_replaced();
  remove_left_over();
  files_.close(known_.descriptor);
}

void TableFile::read_table(const std::string& shown_path) {
  if (!read_whole(files_, known_.descriptor, table_text_limit, known_.bytes)) {
    throw TableFileError(shown_path + ": cannot read: " + std::strerror(errno), exit_bad_file);
  }
  SavedTextReading reading = text_to_saved(known_.bytes);
  if (!reading.ok()) {
    const std::string line = reading.error_line > 0 ? ":" + std::to_string(reading.error_line) : "";
    throw TableFileError(shown_path + line + ": " + reading.error, exit_bad_file);
  }
  table_ = std::move(reading.table);
  history_ = std::move(reading.history);
  saved_text_ = saved_text(table_, history_);
}

std::vector<int> TableFile::signals_to_ignore() { return {SIGXFSZ}; }

SaveOutcome TableFile::save(const PolynomialTable& table, const TableHistory& history) {
  return save_text(saved_text(table, history));
}

SaveOutcome TableFile::save_text(const std::string& text) {
  const std::string late = settle_replaced();
  notice_ = late.empty() ? notice_ : late;
  remove_left_over();
  if (synced_ && text == saved_text_) {
    return {{}, notice_};
  }
  const std::string shown_name = split_path(target_).name;
  Replacement replacement = replace_file(files_, target_, text, known_, shown_name);
  left_over_.insert(left_over_.end(), replacement.left_over.begin(), replacement.left_over.end());
  if (replacement.descriptor < 0) {
    return {replacement.failure, late};
  }
  if (replacement.replaced.empty() || replaced_.descriptor >= 0) {
    // One replaced file waits at a time; a second while the first cannot
    // be read is left for the next opening to judge by its name.
    files_.close(known_.descriptor);  // lets the replaced file's lock go
  } else {
    replaced_ = known_;
    replaced_path_ = replacement.replaced;
  }
  known_.descriptor = replacement.descriptor;
  take_identity(files_, known_);
  known_.bytes = text;
  saved_text_ = text;
  created_empty_ = false;
  synced_ = replacement.synced;
  notice_ = replacement.notice.empty() ? late : replacement.notice;
  return {{}, notice_};
}

std::string TableFile::settle_replaced() {
  if (replaced_.descriptor < 0) {
    return {};
  }
  const std::optional<std::string> notice = tarvesto::settle_replaced(
      files_, replaced_path_, replaced_, target_, split_path(target_).name, left_over_);
  if (!notice) {
    return {};  // tried again at the next save; at the end, by the next opening
  }
  files_.close(replaced_.descriptor);
  replaced_ = {};
  replaced_path_.clear();
  return *notice;
}

void TableFile::remove_left_over() {
  std::erase_if(left_over_, [&](const std::string& path) {
    return files_.unlink(path) == 0 || errno == ENOENT;
  });
}

}  // namespace tarvesto
