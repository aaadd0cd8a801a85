// What a terminal can do, as its terminfo entry says: the strings the
// renderer may send, expanded for the counts and positions it needs, and
// whether the locale speaks UTF-8.
//
// A string the entry lacks is empty and costs `unavailable`, so whoever
// picks the cheapest way never picks it. Positions and counts are 1-based
// (tparm's 0-based parameters are an affair of this file). Padding
// (`$<5>`) is dropped: no terminal of today needs it. Expansions are made
// on first use and kept, so a long session pays tparm once per string.
// Each cell byte is sent as its code page 437 glyph in UTF-8; without
// UTF-8, ASCII goes as it is, the line cells 196, 179 and 197 through the
// entry's alternate character set (acsc's "q", "x" and "n" between smacs
// and rmacs) or as "-", "|" and "+", and any other cell as "?".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell_repertoire.h"
#include "terminfo/expansion_cache.h"

namespace tarvesto {

struct TerminfoEntry;

inline constexpr std::size_t unavailable = 1'000'000;

/// The cost of a sequence: its length, or `unavailable` when it is missing.
inline std::size_t cost_of(std::string_view sequence) {
  return sequence.empty() ? unavailable : sequence.size();
}

/// What the moves and counted strings cost on a grid of one size, by
/// count, column or row (index 0 and past the grid: `unavailable`).
struct SequenceCosts {
  int rows = 0;
  int columns = 0;
  std::vector<std::size_t> column, right, erase, repeat, left, down, up, row;
  /// cursor_address(row, column) at row * (columns + 2) + column.
  std::vector<std::size_t> address;
};

class TerminalCapabilities {
 public:
  /// The capability names read from an entry (strings, then flags).
  static const std::vector<const char*>& string_names();

  /// Built from named strings ("cup" -> its format) and the two margin flags.
  TerminalCapabilities(const std::map<std::string, std::string>& strings, bool auto_margins,
                       bool eat_newline_glitch, bool utf8);

  /// The entry of the named terminal type (TERM when the name is empty),
  /// read with setupterm and left current as it was; nothing when the
  /// database has no such entry.
  static std::optional<TerminalCapabilities> read(const std::string& terminal_type, bool utf8);
  /// The entry setupterm loaded already; nothing when none is.
  static std::optional<TerminalCapabilities> loaded(bool utf8);

  [[nodiscard]] bool utf8() const { return utf8_; }
  /// What of the code page beyond ASCII shows as itself: the half blocks
  /// with UTF-8 alone, the lines with UTF-8 or all three in the alternate set.
  [[nodiscard]] CellRepertoire repertoire() const;
  /// Writing the last column wraps at all (am), and does so only with the
  /// next glyph (xenl); without xenl the cursor goes down at once.
  [[nodiscard]] bool auto_margins() const { return auto_margins_; }
  [[nodiscard]] bool wrap_pending() const { return eat_newline_glitch_; }

  /// What shows a cell byte: its glyph outside the alternate set.
  [[nodiscard]] std::string_view glyph(unsigned char cell) const { return glyphs_.at(cell); }
  /// The cell is drawn in the alternate character set.
  [[nodiscard]] bool alternate(unsigned char cell) const { return alternate_.at(cell); }
  [[nodiscard]] std::string_view enter_alternate() const { return get(Name::smacs); }
  [[nodiscard]] std::string_view leave_alternate() const { return get(Name::rmacs); }
  /// Sent once before the first frame where the alternate set needs it.
  [[nodiscard]] std::string_view enable_alternate() const { return get(Name::enacs); }

  [[nodiscard]] std::string_view cursor_address(int row, int column) const;
  [[nodiscard]] std::string_view column_address(int column) const;
  [[nodiscard]] std::string_view row_address(int row) const;
  [[nodiscard]] std::string_view right(int count) const;
  [[nodiscard]] std::string_view left(int count) const;
  [[nodiscard]] std::string_view up(int count) const;
  [[nodiscard]] std::string_view down(int count) const;
  [[nodiscard]] std::string_view carriage_return() const { return get(Name::cr); }
  [[nodiscard]] std::string_view erase_line_end() const { return get(Name::el); }
  [[nodiscard]] std::string_view erase_below() const { return get(Name::ed); }
  [[nodiscard]] std::string_view clear_screen() const { return get(Name::clear); }
  [[nodiscard]] std::string_view erase_characters(int count) const;
  /// What follows a glyph to show it count times in all (count >= 2).
  [[nodiscard]] std::string_view repeat_tail(int count) const;
  /// Inserts one blank at the cursor, the rest of the row moving right.
  [[nodiscard]] std::string_view insert_character() const { return insert_character_; }
  [[nodiscard]] std::string_view hide_cursor() const { return get(Name::civis); }
  /// The part of cnorm that undoes civis (`ESC [ ? 25 h` where cnorm also
  /// stops the blinking); all of cnorm where every part of it does.
  [[nodiscard]] std::string_view show_cursor() const { return show_cursor_; }
  /// Sets the scrolling region to rows top to bottom; empty when missing.
  [[nodiscard]] std::string scroll_region(int top, int bottom) const;
  /// Scrolls the region's text up (forward) or down by count rows,
  /// wherever the cursor stands (indn, rin).
  [[nodiscard]] std::string_view scroll_forward(int count) const;
  [[nodiscard]] std::string_view scroll_reverse(int count) const;
  /// One line feed at the region's bottom row (ind), one reverse at its top (ri).
  [[nodiscard]] std::string_view index() const { return get(Name::ind); }
  [[nodiscard]] std::string_view reverse_index() const { return get(Name::ri); }
  /// Deletes or inserts count lines at the cursor's row (dl, il, dl1, il1).
  [[nodiscard]] std::string_view delete_lines(int count) const;
  [[nodiscard]] std::string_view insert_lines(int count) const;
  /// The costs for a grid of that size, made on first use and kept while
  /// the size stays.
  [[nodiscard]] const SequenceCosts& costs(int rows, int columns) const;

 private:
  using Cache = ExpansionCache;
  /// The strings in the order of string_names().
  enum class Name : std::uint8_t {
    cup,
    home,
    cr,
    cud1,
    cuu1,
    cuf1,
    cub1,
    cud,
    cuu,
    cuf,
    cub,
    hpa,
    vpa,
    el,
    ed,
    ech,
    rep,
    csr,
    il1,
    dl1,
    il,
    dl,
    ind,
    ri,
    indn,
    rin,
    ich1,
    ich,
    civis,
    cnorm,
    smacs,
    rmacs,
    acsc,
    enacs,
    clear,
    count
  };

  /// Tells the constructor from the strings in the order of string_names().
  struct InNameOrder {};
  TerminalCapabilities(InNameOrder, std::vector<std::string> strings, bool auto_margins,
                       bool eat_newline_glitch, bool utf8);

  [[nodiscard]] std::string_view get(Name name) const {
    return strings_.at(static_cast<std::size_t>(name));
  }
  [[nodiscard]] std::string_view counted(Cache& cache, Name counted_name, Name single_name,
                                         int count) const;
  static std::optional<TerminalCapabilities> of_entry(std::optional<TerminfoEntry> entry,
                                                      bool utf8);
  void prepare_glyphs();
  [[nodiscard]] std::vector<std::size_t> address_costs(int rows, int columns) const;
  [[nodiscard]] std::vector<std::size_t> repeat_costs(int last) const;
  [[nodiscard]] std::vector<std::size_t> counted_costs(Name counted_name, Name single_name,
                                                       int last) const;

  std::array<std::string, static_cast<std::size_t>(Name::count)> strings_;
  bool auto_margins_;
  bool eat_newline_glitch_;
  bool utf8_;
  std::array<std::string, 256> glyphs_;
  std::array<bool, 256> alternate_{};
  /// All line cells go through the alternate set.
  bool all_lines_drawn_ = false;
  std::string show_cursor_;
  std::string insert_character_;
  /// Expansions made on first use; an empty slot is not made yet.
  /// By row: moving a row's cache leaves its strings where they were.
  mutable std::vector<Cache> cursor_;
  mutable Cache column_, row_, right_, left_, up_, down_, erase_, repeat_;
  mutable Cache forward_, reverse_, delete_, insert_;
  mutable SequenceCosts costs_;
};

}  // namespace tarvesto
