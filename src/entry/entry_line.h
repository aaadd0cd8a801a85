// The key rules of the coefficient entry, apart from any screen.
//
// The line is always a well-formed coefficient list: at most 8 commas, every
// field before the last comma non-empty, and the current field (the text
// after the last comma) an optional "-", digits, and at most one "." with
// digits after it; it never starts with "." ("0." is written instead) and
// never holds "0" followed by another digit at its start. A key that would
// break this, or make the line longer than its capacity, is refused: it
// changes nothing. A paste is taken whole or not at all: its blanks, tabs
// and line breaks are left out, except that a run of them between two
// numbers types a comma (so does the paste's start right after a number on
// the line: a paste never joins two numbers into one), and its other
// characters are typed only if each would be taken as a key, in order,
// within the capacity. A refused paste says why (console/pasted_text.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/keyboard.h"

namespace tarvesto {

/// The most commas an entry line can hold (nine coefficients, degree 8).
inline constexpr std::size_t max_commas = 8;

/// Cells, counted from the line's first character (offset 0), that a key
/// leaves holding stale characters and the screen must blank.
struct Blanking {
  /// The offset of the first cell to blank.
  std::size_t first = 0;
  /// How many cells from there on; 0 when nothing is blanked.
  std::size_t count = 0;
};

/// What a paste did to the line.
struct PasteOutcome {
  /// The cells left to blank; none when the paste is refused.
  Blanking blanking;
  /// Why the paste typed nothing, or empty when it was typed.
  std::string refusal;
};

class EntryLine {
 public:
  /// A line that never grows beyond capacity characters.
  explicit EntryLine(std::size_t capacity) : capacity_(capacity) {}

  /// Applies the rule of one key (Enter included, which has none here) and
  /// returns the cells that it leaves to blank; a refused key blanks none.
  Blanking apply_key(char key);
  /// Types the pasted text as keys if all of it is taken (see above).
  PasteOutcome apply_paste(const Paste& paste);

  /// The whole line typed so far.
  [[nodiscard]] const std::string& text() const { return line_; }
  /// The coefficient being typed: the text after the line's last comma.
  [[nodiscard]] const std::string& field() const { return field_; }

 private:
  /// Applies the key without regard to the capacity; false if refused.
  bool apply_rule(char key, Blanking& blanking);
  /// Applies one pasted character as a key; the reason it is refused, or
  /// empty when it was taken.
  [[nodiscard]] std::string take_pasted(char key, Blanking& all);
  /// Why the key rules refuse the key, for a key they refuse.
  [[nodiscard]] std::string refusal_of(char key) const;
  void append(std::string_view text);
  void type_digit(char digit);
  Blanking close_field();
  Blanking strip_trailing_zeros();
  Blanking delete_back();

  /// The whole line.
  std::string line_;
  /// The part of the line after its last comma.
  std::string field_;
  /// The longest the line may become.
  std::size_t capacity_;
};

}  // namespace tarvesto
