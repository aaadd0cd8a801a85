/*
 * Expands a terminal type's terminfo strings once, in the constructor, into tables indexed by
 * position or count, so that lookups only hand out views of stored strings. The entry has to be
 * loaded before the first capability is read. A missing capability passes through every helper as
 * an empty string. The scrolling region is the exception: its format is stored and expanded at
 * each call.
 */
#include "terminal_capabilities.h"

#include <string>

#include "terminfo_entry.h"

namespace tarvesto::bench {

namespace {

std::string capability(const char* name) { return terminfo_string(name); }

std::string expanded(const std::string& format, long first, long second = 0) {
  return terminfo_expanded(format, first, second);
}

std::string repeated(const std::string& step, int count) {
  if (step.empty()) {
    return {};
  }
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += step;
  }
  return text;
}

/// The cheaper of the parameterised sequence and the single step repeated.
std::string cheaper(std::string a, std::string b) {
  // A missing sequence loses to the other, and a tie keeps the first. With a one-byte step and a
  // four-byte counted form, three steps win (3 against 4) while four do not.
  if (a.empty() || (!b.empty() && b.size() < a.size())) {
    return b;
  }
  return a;
}

template <typename Counted>
void fill_relative(Counted& moves, const char* counted, const char* single) {
  const std::string format = capability(counted);
  const std::string step = capability(single);
  // Slot 0 stays empty in these tables, as counts start at 1.
  for (std::size_t count = 1; count < moves.size(); ++count) {
    const int n = static_cast<int>(count);
    moves.at(count) = cheaper(expanded(format, n), repeated(step, n));
  }
}

template <typename Counted>
void fill_counted(Counted& sequences, const char* name) {
  const std::string format = capability(name);
  for (std::size_t count = 1; count < sequences.size(); ++count) {
    sequences.at(count) = expanded(format, static_cast<long>(count));
  }
}

}  // namespace

TerminalCapabilities::TerminalCapabilities(const std::string& terminal_type) {
  load_terminfo_entry(terminal_type);
  const std::string cup = capability("cup");
  for (int row = 1; row <= Screen::rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      // Terminfo parameters count from 0 and Screen positions from 1, hence the subtraction here
      // and for rows, columns and regions: row 5, column 10 is expanded with 4 and 9.
      cursor_.at(row).at(column) = expanded(cup, row - 1, column - 1);
    }
    row_.at(row) = expanded(capability("vpa"), row - 1);
  }
  home_ = capability("home");
  const std::string hpa = capability("hpa");
  for (int column = 1; column <= Screen::columns; ++column) {
    column_.at(column) = expanded(hpa, column - 1);
  }
  fill_relative(right_, "cuf", "cuf1");
  fill_relative(left_, "cub", "cub1");
  fill_relative(up_, "cuu", "cuu1");
  fill_relative(down_, "cud", "cud1");
  fill_counted(erase_, "ech");
  fill_counted(forward_, "indn");
  fill_counted(reverse_, "rin");
  const std::string rep = capability("rep");
  for (int count = 2; count <= most; ++count) {
    // The 'a' is a placeholder glyph. Expanding to "a", ESC "[4b" for a count of 5 leaves ESC
    // "[4b" once the first byte is cut, which serves whatever glyph the caller has just written.
    const std::string whole = expanded(rep, 'a', count);
    repeat_.at(count) = whole.empty() ? std::string() : whole.substr(1);  // the glyph goes first
  }
  carriage_return_ = capability("cr");
  erase_line_end_ = capability("el");
  erase_below_ = capability("ed");
  hide_cursor_ = capability("civis");
  show_cursor_ = capability("cnorm");
  region_ = capability("csr");
}

std::string_view TerminalCapabilities::cursor_address(int row, int column) const {
  // The view points into this object's strings and must not outlive it.
  const std::string& address = cursor_.at(row).at(column);
  if (row == 1 && column == 1 && !home_.empty() && home_.size() < address.size()) {
    return home_;
  }
  return address;
}

std::string TerminalCapabilities::scroll_region(int top, int bottom) const {
  return expanded(region_, top - 1, bottom - 1);
}

}  // namespace tarvesto::bench
