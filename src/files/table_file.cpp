#include "files/table_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "console/escaped_text.h"
#include "files/file_lock.h"
#include "files/file_replacement.h"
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

/// Up to one byte past the reader's limit, so that a larger file is
/// refused by the reader without being read whole.
std::string read_start(int descriptor, const std::string& shown_path) {
  std::string text;
  std::array<char, 1U << 16U> buffer{};
  while (text.size() <= table_text_limit) {
    const ssize_t count =
        pread(descriptor, buffer.data(), buffer.size(), static_cast<off_t>(text.size()));
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      throw TableFileError(shown_path + ": cannot read: " + std::strerror(errno), exit_bad_file);
    }
    if (count == 0) {
      break;
    }
    text.append(buffer.data(), static_cast<std::size_t>(count));
  }
  return text;
}

bool names_file(const std::string& path, int descriptor) {
  struct stat named {};
  struct stat opened {};
  return stat(path.c_str(), &named) == 0 && fstat(descriptor, &opened) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

}  // namespace

TableFile::TableFile(const std::string& path) : path_(path) {
  // A save beyond a file size limit (ulimit -f) must fail as a save, with
  // the table kept, instead of ending the program by SIGXFSZ.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string shown_path = escape_control_characters(path);
  const LockedFile file = open_locked(path, shown_path);
  descriptor_ = file.descriptor;
  created_empty_ = file.created;
  target_ = resolved(path);
  remove_left_over_files(target_);
  try {
    read_table(shown_path);
  } catch (...) {
    close(descriptor_);
    throw;
  }
}

TableFile::~TableFile() {
  if (created_empty_ && names_file(target_, descriptor_)) {
    unlink(target_.c_str());  // still locked: no other program uses it
  }
  close(descriptor_);
}

void TableFile::read_table(const std::string& shown_path) {
  SavedTextReading reading = text_to_saved(read_start(descriptor_, shown_path));
  if (!reading.ok()) {
    const std::string line = reading.error_line > 0 ? ":" + std::to_string(reading.error_line) : "";
    throw TableFileError(shown_path + line + ": " + reading.error, exit_bad_file);
  }
  table_ = std::move(reading.table);
  history_ = std::move(reading.history);
  saved_text_ = saved_text(table_, history_);
}

std::string TableFile::save(const PolynomialTable& table, const TableHistory& history) {
  std::string text = saved_text(table, history);
  if (synced_ && text == saved_text_) {
    return {};
  }
  const Replacement replacement = replace_file(target_, text, descriptor_);
  if (replacement.descriptor >= 0) {
    close(descriptor_);  // lets the replaced file's lock go
    descriptor_ = replacement.descriptor;
    saved_text_ = std::move(text);
    created_empty_ = false;
    synced_ = replacement.error.empty();
  }
  return replacement.error;
}

}  // namespace tarvesto
