// Where the table is kept between runs, when it is kept at all.
//
// The command loop hands the condensed table over after every change, and
// before the main screen is shown; an implementation keeps it or says why
// it could not, and the loop shows that until a later save succeeds. A save
// of the table saved last costs nothing and always succeeds. Abstract so
// that a test can put in one that fails.
#pragma once

#include <string>

#include "poly/table.h"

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
  /// Keeps the table, or says why not.
  virtual SaveOutcome save(const PolynomialTable& table) = 0;
};

}  // namespace tarvesto
