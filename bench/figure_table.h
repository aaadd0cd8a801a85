// The one table that `make bench` prints: a Markdown table of figures, each
// with what was measured and the bound or target it is set beside.
//
// Both benchmark programs print rows of it; the in-process one prints the
// header first, so that their output joined is one table.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace tarvesto::bench {

/// The header row and the rule below it.
void print_table_header(std::ostream& out);

/// One figure: its name, the measured value with its unit, and the bound or
/// target it is compared with (empty when there is none).
void print_figure(std::ostream& out, std::string_view figure, std::string_view measured,
                  std::string_view compared_with = {});

/// A number with a fixed count of digits after the point.
std::string fixed(double value, int digits);

}  // namespace tarvesto::bench
