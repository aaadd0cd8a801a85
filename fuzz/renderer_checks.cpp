/*
 * Compares what an emulator shows with what a grid asks for, and measures the shortest update
 * between two grids. Each cell's byte is turned into the glyph that the terminal type can draw,
 * cells are compared before the cursor, and the first difference found becomes the sentence
 * returned. The terminal types come from lists built once per locale, which also record how the
 * emulator must be prepared: power_on and the update's bytes have to be fed to it before mismatch
 * is asked.
 */
#include "renderer_checks.h"

#include <algorithm>
#include <array>

#include "console/code_page.h"
#include "console/screen.h"
#include "shortest_update.h"

namespace tarvesto::fuzz {

namespace {

/// The line cells, drawn from the alternate set without UTF-8, and what
/// stands in for each where the set has none.
struct LineCell {
  unsigned char cell;
  char32_t plain;
};
constexpr std::array<LineCell, 3> line_cells = {{{196, U'-'}, {179, U'|'}, {197, U'+'}}};

bool is_line_cell(unsigned char cell) {
  return std::any_of(line_cells.begin(), line_cells.end(),
                     [cell](const LineCell& line) { return line.cell == cell; });
}

/// The glyph the emulator shows for a cell the terminal was sent.
char32_t expected_glyph(unsigned char cell, const TerminalCapabilities& terminal) {
  // Byte 0 counts as a blank. Outside UTF-8 a glyph from 0x80 up survives only as a line cell in
  // the alternate set: byte 196 is expected as its line glyph there, as "-" where the set lacks
  // it, and another such byte as "?".
  const char32_t glyph = cell == 0 ? U' ' : cp437_to_unicode(cell);
  if (terminal.utf8() || glyph < 0x80) {
    return glyph;
  }
  for (const LineCell& line : line_cells) {
    if (line.cell == cell) {
      return terminal.alternate(cell) ? glyph : line.plain;
    }
  }
  return U'?';
}

std::string position(int row, int column) {
  return "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

std::string cell_mismatch(const EmulatedTerminal& shows, const Grid& next,
                          const RenderTarget& target) {
  for (int row = 1; row <= next.rows; ++row) {
    for (int column = 1; column <= next.columns; ++column) {
      const unsigned char cell = next.cell(row, column);
      if (is_line_cell(cell) && !target.line_checked) {
        continue;
      }
      const char32_t wanted = expected_glyph(cell, target.terminal);
      const char32_t seen = shows.cell(row, column);
      if (seen != wanted) {
        return "cell " + position(row, column) + " shows U+" + std::to_string(seen) +
               " where the grid has byte " + std::to_string(cell);
      }
    }
  }
  return {};
}

Screen screen_of(const Grid& grid) {
  Screen screen;
  screen.clear();
  // Cells beyond the Screen's size are dropped, and a smaller grid leaves the remaining cells as
  // clear() made them.
  for (int row = 1; row <= grid.rows && row <= Screen::rows; ++row) {
    for (int column = 1; column <= grid.columns && column <= Screen::columns; ++column) {
      screen.set_cell(row, column, grid.cell(row, column));
    }
  }
  screen.set_cursor(grid.cursor_row, grid.cursor_column);
  screen.set_cursor_visible(grid.cursor_visible);
  return screen;
}

}  // namespace

const std::vector<std::string_view>& render_target_names() {
  // The order carries through to render_targets, from which the fuzzer picks by index, so moving a
  // name changes the terminal type that a kept input runs on.
  static const std::vector<std::string_view> names = {"xterm",         "xterm-256color",
                                                      "screen",        "screen-256color",
                                                      "tmux-256color", "linux",
                                                      "vt100",         "vt220",
                                                      "rxvt",          "rxvt-unicode",
                                                      "putty",         "st-256color",
                                                      "konsole",       "ansi"};
  return names;
}

const std::vector<RenderTarget>& render_targets(bool utf8) {
  static const auto make = [](bool in_utf8) {
    std::vector<RenderTarget> targets;
    for (const std::string_view view : render_target_names()) {
      const std::string name(view);
      std::optional<TerminalCapabilities> terminal = TerminalCapabilities::read(name, in_utf8);
      if (!terminal) {
        // The list can be shorter than the names, so an index has to be drawn from its own size.
        continue;
      }
      const std::string_view enter = terminal->enter_alternate();
      // Decided before the capabilities are moved into the target, as enter is only a view. These
      // two sequences switch to a character set that the emulator draws; with others, line cells
      // are compared in UTF-8 only. Shift-out (0x0e) selects the second set, which the linux
      // power_on makes the line-drawing one.
      const bool charset = enter == "\x1b(0" || enter == "\x0e";
      const std::string power_on = name == "linux" ? "\x1b)0" : "";
      targets.push_back({name, std::move(*terminal), power_on, in_utf8 || charset});
    }
    return targets;
  };
  // Both lists are built on the first call, whichever locale is asked for, and live until the
  // program ends, so references to them and pointers from find_render_target stay valid.
  static const std::vector<RenderTarget> wide = make(true);
  static const std::vector<RenderTarget> narrow = make(false);
  return utf8 ? wide : narrow;
}

const RenderTarget* find_render_target(std::string_view name, bool utf8) {
  const std::vector<RenderTarget>& targets = render_targets(utf8);
  const auto found = std::find_if(targets.begin(), targets.end(),
                                  [&](const RenderTarget& target) { return target.name == name; });
  return found == targets.end() ? nullptr : &*found;
}

std::string mismatch(const EmulatedTerminal& shows, const Grid& next, const Grid& claimed,
                     const RenderTarget& target) {
  std::string cells = cell_mismatch(shows, next, target);
  if (!cells.empty()) {
    return cells;
  }
  if (shows.cursor_row() != claimed.cursor_row || shows.cursor_column() != claimed.cursor_column) {
    return "the cursor stands at " + position(shows.cursor_row(), shows.cursor_column()) +
           ", not at " + position(claimed.cursor_row, claimed.cursor_column);
  }
  // A hidden cursor may be left anywhere as long as the update reports the place truthfully; only
  // a visible one must stand where the grid has it.
  if (next.cursor_visible &&
      (claimed.cursor_row != next.cursor_row || claimed.cursor_column != next.cursor_column)) {
    return "the visible cursor is not where the grid has it";
  }
  // A terminal type without a sequence to hide the cursor cannot obey a grid that hides it, so
  // visibility is not compared there.
  const bool can_hide = !target.terminal.hide_cursor().empty();
  if (can_hide && shows.cursor_visible() != next.cursor_visible) {
    return next.cursor_visible ? "the cursor is hidden" : "the cursor is shown";
  }
  return {};
}

std::size_t shortest_update_size(const Grid* before, const Grid& next,
                                 const TerminalCapabilities& terminal) {
  const Screen from = before == nullptr ? bench::blank_terminal() : screen_of(*before);
  // A hidden cursor that the renderer left in the last column may wait to
  // wrap, as the renderer itself takes it.
  const bool waits = before != nullptr && !before->cursor_visible;
  return bench::shortest_update(from, screen_of(next), terminal, waits).size();
}

}  // namespace tarvesto::fuzz
