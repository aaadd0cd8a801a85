#include "screen_bounds_checks.h"

namespace tarvesto::fuzz {

namespace {

constexpr int blank_row = 2;

/// The first column of the row that holds neither a blank nor 0, or 0.
int first_written_column(const Screen& screen, int row) {
  for (int column = 1; column <= Screen::columns; ++column) {
    const unsigned char byte = screen.cell(row, column);
    if (byte != ' ' && byte != 0) {
      return column;
    }
  }
  return 0;
}

}  // namespace

std::vector<std::string> find_screen_bounds_faults(const Screen& screen) {
  std::vector<std::string> faults;
  if (screen.scrolls() > 0) {
    faults.push_back("the screen scrolled " + std::to_string(screen.scrolls()) + " times");
  }
  if (const int column = first_written_column(screen, blank_row); column != 0) {
    faults.push_back("row 2 holds text from column " + std::to_string(column));
  }
  return faults;
}

}  // namespace tarvesto::fuzz
