// A table kept in a file: the program's one writer of it.
//
// Opening locks the file (a second program on it is refused with the
// holder's pid) and reads its table and history (poly/saved_text.h); a
// missing file is created empty, and removed again at the end if no table
// was ever saved into it, so that it appears with the first change. A bad
// file is refused and left as it was. Every save replaces the file crash-
// safely (file_replacement.h) with the table and its history in one text,
// so that the two never disagree, unless the file holds that text already. A symbolic link is
// followed once, at the opening: its target is the file that every save replaces.
#pragma once

#include <string>

#include "poly/table.h"
#include "poly/table_history.h"
#include "poly/table_saver.h"

namespace tarvesto {

class TableFile final : public TableSaver {
 public:
  /// Opens, locks and reads the file. Throws TableFileError with a message
  /// that starts with the path as given, escaped.
  explicit TableFile(const std::string& path);
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;
  TableFile(TableFile&&) = delete;
  TableFile& operator=(TableFile&&) = delete;
  /// Lets the lock go; removes the file if it was created and never saved.
  ~TableFile() override;

  /// The table that the file held when it was opened.
  [[nodiscard]] const PolynomialTable& table() const { return table_; }
  /// The history that the file held when it was opened.
  [[nodiscard]] const TableHistory& history() const { return history_; }
  /// The path as given, as the title row shows it.
  [[nodiscard]] std::string name() const override { return path_; }
  /// Replaces the file by the text of the table and its history unless it
  /// holds that already.
  std::string save(const PolynomialTable& table, const TableHistory& history) override;

 private:
  /// Reads the table from the open file, or throws.
  void read_table(const std::string& shown_path);

  std::string path_;
  /// The file itself, symbolic links resolved: what a save replaces.
  std::string target_;
  /// The file that has the name, open and locked.
  int descriptor_ = -1;
  /// Created empty at the opening and not saved into since.
  bool created_empty_ = false;
  PolynomialTable table_;
  TableHistory history_;
  /// The text of the table and history that the file holds.
  std::string saved_text_;
  /// The file's name and content are on the disk, the folder synced.
  bool synced_ = true;
};

}  // namespace tarvesto
