#include "terminfo/terminal_capabilities.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "console/code_page.h"
#include "terminfo/format_lengths.h"
#include "terminfo/terminfo_database.h"

namespace tarvesto {

namespace {

/// Counts and positions beyond this are not offered: no grid is that big.
constexpr int most = 255;
/// The widest row whose cursor addresses are kept.
constexpr int kept_columns = 128;

/// A line cell that terminals without UTF-8 draw from their alternate
/// character set: its byte, the acsc letter of its glyph there, and the
/// plain character that stands in where the set has none.
struct LineCell {
  unsigned char cell;
  char acsc;
  char plain;
};

constexpr std::array<LineCell, 3> line_cells = {
    {{196, 'q', '-'}, {179, 'x', '|'}, {197, 'n', '+'}}};

/// The string without its padding delays ($<5>, $<2*/>).
std::string without_padding(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      const std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string expanded(std::string_view format, long first, long second = 0) {
  if (format.empty()) {
    return {};
  }
  return without_padding(terminfo_expanded(std::string(format), first, second));
}

std::string repeated(std::string_view step, int count) {
  std::string text;
  if (!step.empty()) {
    for (int i = 0; i < count; ++i) {
      text += step;
    }
  }
  return text;
}

/// Splits a string into its escape sequences and single bytes.
std::vector<std::string_view> sequences_of(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i + 1;
    if (text[i] == '\x1b' && end < text.size() && text[end] == '[') {
      ++end;
      while (end < text.size() && (text[end] < 0x40 || text[end] > 0x7e)) {
        ++end;
      }
      end = end < text.size() ? end + 1 : end;
    } else if (text[i] == '\x1b' && end < text.size()) {
      ++end;
    }
    parts.push_back(text.substr(i, end - i));
    i = end;
  }
  return parts;
}

/// What a control sequence sets, without its value: "ESC [ ? 25" of
/// "ESC [ ? 25 l" (a mode), "ESC [ ? c" of "ESC [ ? 1 c" (anything else).
std::string setting_of(std::string_view part) {
  const char final_byte = part.back();
  std::string_view body = part.substr(0, part.size() - 1);
  if (final_byte == 'h' || final_byte == 'l') {
    return std::string(body);
  }
  while (!body.empty() &&
         (std::isdigit(static_cast<unsigned char>(body.back())) != 0 || body.back() == ';')) {
    body.remove_suffix(1);
  }
  return std::string(body) + final_byte;
}

/// The parts of cnorm that set what civis sets: the rest of cnorm (the
/// blinking, the cursor's shape on screen) never changed.
std::string shortest_show(std::string_view cnorm, std::string_view civis) {
  if (civis.empty()) {
    return std::string(cnorm);
  }
  std::vector<std::string> hidden;
  for (const std::string_view part : sequences_of(civis)) {
    hidden.push_back(setting_of(part));
  }
  std::string show;
  for (const std::string_view part : sequences_of(cnorm)) {
    for (const std::string& setting : hidden) {
      if (setting == setting_of(part)) {
        show += part;
        break;
      }
    }
  }
  return show.empty() ? std::string(cnorm) : show;
}

/// Says when a string's expansion may be longer or shorter than the last
/// one made: where its length follows from what it prints (format_lengths.h),
/// only when a printed value's length changes; always where it does not.
class LengthWatch {
 public:
  explicit LengthWatch(std::string_view format)
      : values_(printed_values(without_padding(format))) {}

  /// Whether the string reads as one whose length follows its parameters.
  [[nodiscard]] bool follows() const { return values_.has_value(); }

  /// True when the expansion with these parameters must be made to know
  /// its length; it is then the one the next are held against.
  bool needs_expanding(long first, long second) {
    const bool needed =
        !values_ || !watching_ || !same_lengths(*values_, first_, second_, first, second);
    if (needed) {
      watching_ = true;
      first_ = first;
      second_ = second;
    }
    return needed;
  }

 private:
  std::optional<std::vector<PrintedValue>> values_;
  bool watching_ = false;
  long first_ = 0;
  long second_ = 0;
};

/// What the one-parameter string costs expanded with count + offset, for
/// counts 1 to last (index 0 and past last: unavailable), expanded only
/// where its length may change.
std::vector<std::size_t> expansion_costs(std::string_view format, int last, int offset) {
  std::vector<std::size_t> costs(static_cast<std::size_t>(last) + 2, unavailable);
  if (format.empty()) {
    return costs;
  }
  LengthWatch watch(format);
  std::size_t cost = unavailable;
  for (int count = 1; count <= last; ++count) {
    const int value = count + offset;
    if (watch.needs_expanding(value, 0)) {
      cost = cost_of(expanded(format, value));
    }
    costs.at(static_cast<std::size_t>(count)) = cost;
  }
  return costs;
}

}  // namespace

const std::vector<const char*>& TerminalCapabilities::string_names() {
  static const std::vector<const char*> names = {
      "cup", "home",  "cr",    "cud1",  "cuu1",  "cuf1", "cub1",  "cud",  "cuu",
      "cuf", "cub",   "hpa",   "vpa",   "el",    "ed",   "ech",   "rep",  "csr",
      "il1", "dl1",   "il",    "dl",    "ind",   "ri",   "indn",  "rin",  "ich1",
      "ich", "civis", "cnorm", "smacs", "rmacs", "acsc", "enacs", "clear"};
  return names;
}

namespace {

/// The named strings in the order of the names, empty where missing.
std::vector<std::string> by_name(const std::map<std::string, std::string>& strings,
                                 const std::vector<const char*>& names) {
  std::vector<std::string> values(names.size());
  for (std::size_t n = 0; n < names.size(); ++n) {
    if (const auto found = strings.find(names[n]); found != strings.end()) {
      values[n] = found->second;
    }
  }
  return values;
}

}  // namespace

TerminalCapabilities::TerminalCapabilities(const std::map<std::string, std::string>& strings,
                                           bool auto_margins, bool eat_newline_glitch, bool utf8)
    : TerminalCapabilities(InNameOrder{}, by_name(strings, string_names()), auto_margins,
                           eat_newline_glitch, utf8) {}

TerminalCapabilities::TerminalCapabilities(InNameOrder /*unused*/, std::vector<std::string> strings,
                                           bool auto_margins, bool eat_newline_glitch, bool utf8)
    : auto_margins_(auto_margins), eat_newline_glitch_(eat_newline_glitch), utf8_(utf8) {
  for (std::size_t n = 0; n < strings.size() && n < strings_.size(); ++n) {
    std::string& value = strings[n];
    // Parametrised strings keep their padding until expanded.
    strings_.at(n) =
        value.find('%') == std::string::npos ? without_padding(value) : std::move(value);
  }
  show_cursor_ = shortest_show(get(Name::cnorm), get(Name::civis));
  insert_character_ =
      get(Name::ich1).empty() ? expanded(get(Name::ich), 1) : std::string(get(Name::ich1));
  prepare_glyphs();
}

std::optional<TerminalCapabilities> TerminalCapabilities::of_entry(
    std::optional<TerminfoEntry> entry, bool utf8) {
  if (!entry) {
    return std::nullopt;
  }
  return TerminalCapabilities(InNameOrder{}, std::move(entry->strings), entry->margins_wrap,
                              entry->wrap_waits, utf8);
}

std::optional<TerminalCapabilities> TerminalCapabilities::read(const std::string& terminal_type,
                                                               bool utf8) {
  return of_entry(read_terminfo_entry(terminal_type, string_names()), utf8);
}

std::optional<TerminalCapabilities> TerminalCapabilities::loaded(bool utf8) {
  return of_entry(loaded_terminfo_entry(string_names()), utf8);
}

void TerminalCapabilities::prepare_glyphs() {
  const std::string_view acsc = get(Name::acsc);
  const bool switchable = !get(Name::smacs).empty() && !get(Name::rmacs).empty();
  for (int byte = 0; byte < 256; ++byte) {
    const auto cell = static_cast<unsigned char>(byte);
    const char32_t glyph = byte == 0 ? U' ' : cp437_to_unicode(cell);
    std::string& text = glyphs_.at(cell);
    if (utf8_) {
      append_utf8(text, glyph);
    } else if (glyph < 0x80) {
      text.push_back(static_cast<char>(glyph));
    } else {
      text.push_back('?');
    }
  }
  if (utf8_) {
    return;
  }
  all_lines_drawn_ = switchable;
  for (const LineCell& line : line_cells) {
    char drawn = 0;
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
      if (acsc[i] == line.acsc) {
        drawn = acsc[i + 1];
      }
    }
    const bool alternate = switchable && drawn != 0;
    glyphs_.at(line.cell) = std::string(1, alternate ? drawn : line.plain);
    alternate_.at(line.cell) = alternate;
    all_lines_drawn_ = all_lines_drawn_ && alternate;
  }
}

CellRepertoire TerminalCapabilities::repertoire() const {
  return {utf8_, utf8_ || all_lines_drawn_};
}

std::string_view TerminalCapabilities::counted(Cache& cache, Name counted_name, Name single_name,
                                               int count) const {
  if (count < 1 || count > most) {
    return {};
  }
  std::string& slot = cache.at(static_cast<std::size_t>(count));
  if (slot.empty()) {
    std::string by_format = expanded(get(counted_name), count);
    std::string by_steps =
        single_name == Name::count ? std::string() : repeated(get(single_name), count);
    if (by_format.empty() || (!by_steps.empty() && by_steps.size() < by_format.size())) {
      by_format = std::move(by_steps);
    }
    // A string the entry lacks is kept as a lone NUL, so it is looked up once.
    slot = by_format.empty() ? std::string(1, '\0') : std::move(by_format);
  }
  return slot == std::string_view("\0", 1) ? std::string_view() : std::string_view(slot);
}

std::string_view TerminalCapabilities::cursor_address(int row, int column) const {
  if (row < 1 || row > most || column < 1 || column > kept_columns || get(Name::cup).empty()) {
    return {};
  }
  if (cursor_.size() <= static_cast<std::size_t>(row)) {
    cursor_.resize(static_cast<std::size_t>(row) + 1);
  }
  std::string& slot = cursor_[static_cast<std::size_t>(row)].at(static_cast<std::size_t>(column));
  if (slot.empty()) {
    slot = expanded(get(Name::cup), row - 1, column - 1);
    const std::string_view home = get(Name::home);
    if (row == 1 && column == 1 && !home.empty() && home.size() < slot.size()) {
      slot = home;
    }
  }
  return slot;
}

std::string_view TerminalCapabilities::column_address(int column) const {
  if (column < 1 || column > most || get(Name::hpa).empty()) {
    return {};
  }
  std::string& slot = column_.at(static_cast<std::size_t>(column));
  if (slot.empty()) {
    slot = expanded(get(Name::hpa), column - 1);
  }
  return slot;
}

std::string_view TerminalCapabilities::row_address(int row) const {
  if (row < 1 || row > most || get(Name::vpa).empty()) {
    return {};
  }
  std::string& slot = row_.at(static_cast<std::size_t>(row));
  if (slot.empty()) {
    slot = expanded(get(Name::vpa), row - 1);
  }
  return slot;
}

std::string_view TerminalCapabilities::right(int count) const {
  return counted(right_, Name::cuf, Name::cuf1, count);
}
std::string_view TerminalCapabilities::left(int count) const {
  return counted(left_, Name::cub, Name::cub1, count);
}
std::string_view TerminalCapabilities::up(int count) const {
  return counted(up_, Name::cuu, Name::cuu1, count);
}
std::string_view TerminalCapabilities::down(int count) const {
  return counted(down_, Name::cud, Name::cud1, count);
}
std::string_view TerminalCapabilities::erase_characters(int count) const {
  return counted(erase_, Name::ech, Name::count, count);
}
std::string_view TerminalCapabilities::scroll_forward(int count) const {
  return counted(forward_, Name::indn, Name::count, count);
}
std::string_view TerminalCapabilities::scroll_reverse(int count) const {
  return counted(reverse_, Name::rin, Name::count, count);
}
std::string_view TerminalCapabilities::delete_lines(int count) const {
  return counted(delete_, Name::dl, Name::dl1, count);
}
std::string_view TerminalCapabilities::insert_lines(int count) const {
  return counted(insert_, Name::il, Name::il1, count);
}

std::string_view TerminalCapabilities::repeat_tail(int count) const {
  if (count < 2 || count > most || get(Name::rep).empty()) {
    return {};
  }
  std::string& slot = repeat_.at(static_cast<std::size_t>(count));
  if (slot.empty()) {
    const std::string whole = expanded(get(Name::rep), 'a', count);
    slot = whole.size() > 1 && whole.front() == 'a' ? whole.substr(1) : std::string();
  }
  return slot;
}

std::string TerminalCapabilities::scroll_region(int top, int bottom) const {
  return expanded(get(Name::csr), top - 1, bottom - 1);
}

/// Expanding every cell's address was most of the first frame's time: where
/// the lengths add up, the top row and the left column give the rest, and
/// along each of those only where a printed value's length changes.
std::vector<std::size_t> TerminalCapabilities::address_costs(int rows, int columns) const {
  const auto count = static_cast<std::size_t>(columns) + 2;
  std::vector<std::size_t> table((static_cast<std::size_t>(rows) + 2) * count, unavailable);
  const std::string_view cup = get(Name::cup);
  LengthWatch along_top(cup);
  LengthWatch down_left(cup);
  const bool adds_up = along_top.follows();
  // Not cursor_address(1, 1): that may be the shorter home.
  const std::size_t corner = cost_of(expanded(cup, 0, 0));
  std::size_t top_cost = unavailable;
  std::size_t left_cost = unavailable;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      std::size_t& cost =
          table[static_cast<std::size_t>(row) * count + static_cast<std::size_t>(column)];
      if (row == 1 && column == 1) {
        cost = cost_of(cursor_address(row, column));  // perhaps the shorter home
      } else if (!adds_up) {
        // Expanded for its length alone: the cache of a row's addresses
        // is made only where an update sends one of them.
        cost = cost_of(expanded(cup, row - 1, column - 1));
      } else if (row == 1) {
        if (along_top.needs_expanding(0, column - 1)) {
          top_cost = cost_of(expanded(cup, 0, column - 1));
        }
        cost = top_cost;
      } else if (column == 1) {
        if (down_left.needs_expanding(row - 1, 0)) {
          left_cost = cost_of(expanded(cup, row - 1, 0));
        }
        cost = left_cost;
      } else {
        const std::size_t down_first = table[static_cast<std::size_t>(row) * count + 1];
        const std::size_t along = table[count + static_cast<std::size_t>(column)];
        const bool known = down_first < unavailable && along < unavailable && corner < unavailable;
        cost = known ? down_first + along - corner : unavailable;
      }
    }
  }
  return table;
}

/// As repeat_tail(count)'s costs for counts 2 to last. Where the glyph
/// comes first as itself (%p1%c), only the count's length can change.
std::vector<std::size_t> TerminalCapabilities::repeat_costs(int last) const {
  std::vector<std::size_t> costs(static_cast<std::size_t>(last) + 2, unavailable);
  const std::string_view rep = get(Name::rep);
  const bool glyph_first = rep.starts_with("%p1%c");
  LengthWatch watch(rep);
  std::size_t cost = unavailable;
  for (int n = 2; n <= std::min(last, most); ++n) {
    if (!glyph_first || watch.needs_expanding('a', n)) {
      cost = cost_of(repeat_tail(n));
    }
    costs[static_cast<std::size_t>(n)] = cost;
  }
  return costs;
}

/// As counted(...)'s costs for counts 1 to last, without making the strings.
std::vector<std::size_t> TerminalCapabilities::counted_costs(Name counted_name, Name single_name,
                                                             int last) const {
  std::vector<std::size_t> costs = expansion_costs(get(counted_name), std::min(last, most), 0);
  costs.resize(static_cast<std::size_t>(last) + 2, unavailable);
  const std::size_t step = single_name == Name::count ? unavailable : cost_of(get(single_name));
  for (int count = 1; count <= std::min(last, most) && step < unavailable; ++count) {
    std::size_t& cost = costs.at(static_cast<std::size_t>(count));
    cost = std::min(cost, step * static_cast<std::size_t>(count));
  }
  return costs;
}

const SequenceCosts& TerminalCapabilities::costs(int rows, int columns) const {
  if (costs_.rows == rows && costs_.columns == columns) {
    return costs_;
  }
  SequenceCosts made{rows, columns, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  const int kept = std::min(columns, most);
  made.column = expansion_costs(get(Name::hpa), kept, -1);
  made.column.resize(static_cast<std::size_t>(columns) + 2, unavailable);
  made.right = counted_costs(Name::cuf, Name::cuf1, columns);
  made.erase = counted_costs(Name::ech, Name::count, columns);
  made.left = counted_costs(Name::cub, Name::cub1, columns);
  made.repeat = repeat_costs(columns);
  made.down = counted_costs(Name::cud, Name::cud1, rows);
  made.up = counted_costs(Name::cuu, Name::cuu1, rows);
  made.row = expansion_costs(get(Name::vpa), std::min(rows, most), -1);
  made.row.resize(static_cast<std::size_t>(rows) + 2, unavailable);
  made.address = address_costs(rows, columns);
  costs_ = std::move(made);
  return costs_;
}

}  // namespace tarvesto
