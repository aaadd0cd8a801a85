// A table kept in a file: the program's one writer of it.
//
// Opening locks the file (a second program on it is refused with the
// holder's pid) and reads its table and history (poly/saved_text.h); a
// missing file is created empty, and removed again at the end if it is
// still the empty file made then, so that it appears with the first change.
// A bad file is refused and left as it was. Every save replaces the file
// crash-safely (file_replacement.h) with the table and its history in one
// text, so that the two never disagree, unless the file holds that text
// already; a version of the file that another program wrote since
// it was last read or written is kept beside it, never overwritten. A
// symbolic link is followed once, at the opening: its target is the file
// that every save replaces. Every call to the file system goes through the
// FileSystem given, which outlives the TableFile.
#pragma once

#include <string>
#include <vector>

#include "files/file_replacement.h"
#include "files/file_system.h"
#include "poly/table.h"
#include "poly/table_history.h"
#include "poly/table_saver.h"

namespace tarvesto {

class TableFile final : public TableSaver {
 public:
  /// Opens, locks and reads the file. Throws TableFileError with a message
  /// that starts with the path as given, escaped.
  TableFile(const std::string& path, FileSystem& files);
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;
  TableFile(TableFile&&) = delete;
  TableFile& operator=(TableFile&&) = delete;
  /// Lets the lock go; removes the file if it is still the empty one that
  /// the opening created.
  ~TableFile() override;

  /// The signals that must not end the program while it saves: SIGXFSZ,
  /// so that a write past the file size limit (ulimit -f) fails as a write
  /// and the table is kept.
  [[nodiscard]] static std::vector<int> signals_to_ignore();

  /// The table that the file held when it was opened.
  [[nodiscard]] const PolynomialTable& table() const { return table_; }
  /// The history that the file held when it was opened.
  [[nodiscard]] const TableHistory& history() const { return history_; }
  /// The path as given, as the title row shows it.
  [[nodiscard]] std::string name() const override { return path_; }
  /// Replaces the file by the text of the table and its history unless it
  /// holds that already.
  SaveOutcome save(const PolynomialTable& table, const TableHistory& history) override;
  /// Replaces the file by the text unless it holds that already: the
  /// whole of what the file is to hold, composed above.
  SaveOutcome save_text(const std::string& text);

 private:
  /// Reads the table from the open file, or throws.
  void read_table(const std::string& shown_path);
  /// Tries again to remove the files that a save could not.
  void remove_left_over();
  /// Settles the file that the last save replaced, if it left one; what
  /// the user must know of that, or the empty text.
  std::string settle_replaced();

  FileSystem& files_;
  std::string path_;
  /// The file itself, symbolic links resolved: what a save replaces.
  std::string target_;
  /// The file that has the name, open and locked, and what it holds.
  KnownFile known_;
  /// Created empty at the opening.
  bool created_empty_ = false;
  PolynomialTable table_;
  TableHistory history_;
  /// The text that the last save wrote, or that of the table and history
  /// read.
  std::string saved_text_;
  /// The file's name and content are on the disk, the folder synced.
  bool synced_ = true;
  /// What the last save that wrote had to tell.
  std::string notice_;
  std::vector<std::string> left_over_;
  /// The file that the last save replaced, still open, and where it went;
  /// no descriptor when there is none.
  KnownFile replaced_;
  std::string replaced_path_;
};

}  // namespace tarvesto
