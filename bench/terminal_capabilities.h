// The control sequences a terminal's terminfo entry offers for moving the
// cursor, erasing, repeating and scrolling, expanded for every parameter
// an 80x25 screen can need.
//
// A sequence the entry lacks is empty and costs `unavailable`: whoever picks
// the cheapest way never picks it. Counts are 1 and up; positions count
// from 1. The relative moves hold the cheaper of the parameterised sequence
// and the single-step one repeated (n line feeds against ESC [ n B).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace tarvesto::bench {

inline constexpr std::size_t unavailable = 1'000'000;

/// The cost of a sequence: its length, or `unavailable` when it is missing.
inline std::size_t cost_of(std::string_view sequence) {
  return sequence.empty() ? unavailable : sequence.size();
}

class TerminalCapabilities {
 public:
  static constexpr int most = Screen::columns;

  /// Reads the terminfo entry of the terminal type; throws when none.
  explicit TerminalCapabilities(const std::string& terminal_type);

  [[nodiscard]] std::string_view cursor_address(int row, int column) const;
  [[nodiscard]] std::string_view column_address(int column) const { return column_.at(column); }
  [[nodiscard]] std::string_view row_address(int row) const { return row_.at(row); }
  [[nodiscard]] std::string_view right(int count) const { return right_.at(count); }
  [[nodiscard]] std::string_view left(int count) const { return left_.at(count); }
  [[nodiscard]] std::string_view up(int count) const { return up_.at(count); }
  [[nodiscard]] std::string_view down(int count) const { return down_.at(count); }
  [[nodiscard]] std::string_view carriage_return() const { return carriage_return_; }
  [[nodiscard]] std::string_view erase_line_end() const { return erase_line_end_; }
  [[nodiscard]] std::string_view erase_below() const { return erase_below_; }
  [[nodiscard]] std::string_view erase_characters(int count) const { return erase_.at(count); }
  /// What follows a glyph to show it count times in all (count >= 2).
  [[nodiscard]] std::string_view repeat_tail(int count) const { return repeat_.at(count); }
  [[nodiscard]] std::string_view hide_cursor() const { return hide_cursor_; }
  [[nodiscard]] std::string_view show_cursor() const { return show_cursor_; }
  /// Sets the scrolling region to rows top to bottom.
  [[nodiscard]] std::string scroll_region(int top, int bottom) const;
  /// Scrolls the region's text up (forward) or down by count rows.
  [[nodiscard]] std::string_view scroll_forward(int count) const { return forward_.at(count); }
  [[nodiscard]] std::string_view scroll_reverse(int count) const { return reverse_.at(count); }

 private:
  using Counted = std::array<std::string, most + 1>;

  std::array<std::array<std::string, Screen::columns + 1>, Screen::rows + 1> cursor_{};
  std::string home_;
  Counted column_;
  std::array<std::string, Screen::rows + 1> row_;
  Counted right_;
  Counted left_;
  Counted up_;
  Counted down_;
  Counted erase_;
  Counted repeat_;
  Counted forward_;
  Counted reverse_;
  std::string carriage_return_;
  std::string erase_line_end_;
  std::string erase_below_;
  std::string hide_cursor_;
  std::string show_cursor_;
  std::string region_;
};

}  // namespace tarvesto::bench
