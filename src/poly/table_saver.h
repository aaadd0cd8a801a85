// Where the table is kept between runs, when it is kept at all.
//
// The command loop hands the condensed table and its history over after
// every change, and before the main screen is shown; an implementation
// keeps both together or says why it could not, and the loop shows that
// until a later save succeeds. A save of the table and history saved last
// costs nothing and always succeeds. Abstract so that a test can put in
// one that fails.
#pragma once

#include <string>

#include "poly/table.h"
#include "poly/table_history.h"

namespace tarvesto {

class TableSaver {
 public:
  virtual ~TableSaver() = default;

  /// The name that the title row shows.
  [[nodiscard]] virtual std::string name() const = 0;
  /// Keeps the table with its history; the empty text, or why they are not
  /// kept.
  virtual std::string save(const PolynomialTable& table, const TableHistory& history) = 0;
};

}  // namespace tarvesto
