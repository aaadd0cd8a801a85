// Where the table is kept between runs, when it is kept at all.
//
// The command loop hands the condensed table and its history over after
// every change, once the main screen that shows the change is shown; an
// implementation keeps both together or says why it could not, and the
// loop shows that until a later save succeeds. A save of the table and
// history saved last costs nothing and always succeeds. Abstract so that a
// test can put in one that fails.
#pragma once

#include <string>

#include "poly/table.h"
#include "poly/table_history.h"

namespace tarvesto {

/// How a save went.
struct SaveOutcome {
  /// Why the table is not kept; empty when it is.
  std::string failure;
  /// What else the user must know of a save that kept it (another
  /// program's version of the file kept aside, a name that may not last a
  /// power cut); empty when there is nothing.
  std::string notice;

  friend bool operator==(const SaveOutcome&, const SaveOutcome&) = default;
};

class TableSaver {
 public:
  virtual ~TableSaver() = default;

  /// The name that the title row shows.
  [[nodiscard]] virtual std::string name() const = 0;
  /// Keeps the table with its history, or says why not.
  virtual SaveOutcome save(const PolynomialTable& table, const TableHistory& history) = 0;
};

}  // namespace tarvesto
