// The bytes that bring a terminal from what it shows to the next frame:
// a pure function of the two grids and the terminal's capabilities.
//
// The update is the cheapest the planner finds over the entry's real
// costs. Rows are planned top to bottom, each as a shortest path over "the
// cells left of the cursor are right" with the cursor's column, whether
// the rest of the row (and everything below) is erased, and whether the
// alternate character set is on; its steps write a glyph (also through a
// cell that is right already, when that is cheaper than a move), repeat it
// (rep), erase characters (ech), to the end of the line (el) or below (ed),
// or move right (cuf, hpa, cup). Between rows the cursor goes by cup, CR,
// LF or cud, cuu, vpa and the moves along the row, or by writing on past
// the last column. Where rows of the new frame stand shifted in the old
// one, a shift of them first (a scrolling region with indn, rin, ind or ri;
// or deleting and inserting lines) is tried and kept when the whole update
// comes out shorter. The update ends with the cursor where the frame has
// it, when the frame shows it, in the alternate set's off state, and with
// the cursor shown or hidden by the shortest string that does it (nothing
// where the entry cannot hide it).
//
// Safety rules the plans keep: a line feed and a reverse index never run at
// a margin (they would scroll); after writing the last column only an
// absolute move, a carriage return or the next glyph follows (terminals
// differ in what else does); the last cell of the terminal's last row is
// written only where that cannot scroll (wrap pending, or no automatic
// margins) or through an inserted character, and where the entry has
// neither it keeps what the terminal shows (the update's grid says so);
// setting a scrolling region homes the cursor (ECMA-48, every terminal of
// the entries used); deleting or inserting lines leaves the cursor's
// column unknown.
//
// A Renderer gives the same updates and keeps the planner's storage from
// one frame to the next: a program drawing frame after frame makes it once.
//
// An update whose cells change in one row at most (every echo, every
// Backspace, a cursor that only moves) takes the fast path: the planner
// plans that row alone, and where the update costs no more bytes than the
// cheapest shift could (a scrolling region, deleting or inserting lines),
// no shift is searched, since none can win. Elsewhere a shift may still
// pay even for one row (rows of one glyph moved and put back by a repeat),
// so it is searched as for any update; the tests hold the fast path's
// bytes to the whole planner's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/frame.h"
#include "render/grid.h"
#include "render/terminal_size.h"
#include "terminfo/terminal_capabilities.h"

namespace tarvesto {

/// The terminal rows a frame fills, as a grid.
Grid grid_of(const Frame& frame);

/// An update and what the terminal shows after it.
struct GridUpdate {
  std::string bytes;
  /// The next grid, its cursor where the bytes really leave it: a hidden
  /// cursor is not moved, so it may stand elsewhere. Pass it as shown.
  Grid shown;
};

/// The update from shown (nothing when unknown, or of another size: the
/// update clears first) to next, on a terminal of that size (0: the
/// grid's), whose top left the grid fills: writing the terminal's last
/// column wraps, and a scrolling region is given back whole.
GridUpdate render_grid_update(const Grid* shown, const Grid& next,
                              const TerminalCapabilities& terminal, TerminalSize size = {});

/// A frame's update, as one string to write at once.
struct FrameUpdate {
  std::string bytes;
  /// Next with the cursor where it really stands; pass it as shown.
  Frame shown;
};

/// The update from the frame the terminal shows (nothing when unknown) to
/// the next; a change of view is drawn anew.
FrameUpdate render_update(const Frame* shown, const Frame& next,
                          const TerminalCapabilities& terminal, TerminalSize size = {});

namespace render {
struct Scratch;
struct Plan;
struct Cursor;
}  // namespace render

/// Whether an update of one row takes the fast path and the planner drops
/// the places that can only lead to beaten ways; the whole planner for
/// every update is there for the tests that hold the two together.
enum class Planning : std::uint8_t { fast_path, whole };

/// The updates above, one after the other, with their storage kept.
class Renderer {
 public:
  explicit Renderer(Planning planning = Planning::fast_path);
  Renderer(Renderer&&) noexcept;
  Renderer& operator=(Renderer&&) noexcept;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  /// As render_grid_update.
  GridUpdate grid_update(const Grid* shown, const Grid& next, const TerminalCapabilities& terminal,
                         TerminalSize size = {});
  /// As render_update.
  FrameUpdate update(const Frame* shown, const Frame& next, const TerminalCapabilities& terminal,
                     TerminalSize size = {});

 private:
  /// The shift search, unless the fast path shows that no shift can win.
  std::optional<GridUpdate> typed_update(const Grid& before, const Grid& next,
                                         const render::Cursor& start,
                                         const TerminalCapabilities& terminal, TerminalSize size);
  void shift_where_it_may_win(render::Plan& best, const Grid& before, const Grid& next,
                              const TerminalCapabilities& terminal, TerminalSize size, bool known);
  void try_shifts(render::Plan& best, const Grid& before, const Grid& next,
                  const TerminalCapabilities& terminal, TerminalSize size, bool visible_before,
                  bool known);

  Planning planning_;
  /// The planner's tables and frontiers.
  std::unique_ptr<render::Scratch> scratch_;
  /// The grids of the frames rendered last, their storage kept.
  Grid shown_grid_;
  Grid next_grid_;
};

}  // namespace tarvesto
