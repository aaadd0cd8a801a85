// Tables for the tests of the table file's texts, built as the reader
// builds them.
#pragma once

#include <utility>
#include <vector>

#include "console/real.h"
#include "poly/table.h"

namespace tarvesto {

/// A table as condense_table leaves it: polynomials in slots 1 to n with
/// letters in the given order, the pool holding the rest.
[[nodiscard]] PolynomialTable make_table(
    const std::vector<std::pair<char, std::vector<Real>>>& lines);

}  // namespace tarvesto
