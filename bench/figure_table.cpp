/*
 * Writes the rows of a Markdown table to a stream and formats the numbers that go in them.
 */
#include "figure_table.h"

#include <array>
#include <cstdio>

namespace tarvesto::bench {

void print_table_header(std::ostream& out) {
  out << "| figure | measured | bound, peer or goal |\n"
      << "|---|---:|---|\n";
}

void print_figure(std::ostream& out, std::string_view figure, std::string_view measured,
                  std::string_view compared_with) {
  out << "| " << figure << " | " << measured << " | " << compared_with << " |\n";
}

std::string fixed(double value, int digits) {
  std::array<char, 64> text{};
  // The 64-byte buffer holds at most 63 characters; longer text is cut.
  std::snprintf(text.data(), text.size(), "%.*f", digits, value);
  return text.data();
}

}  // namespace tarvesto::bench
