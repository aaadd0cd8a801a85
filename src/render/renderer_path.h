// A few terminal strings one after the other, and what they cost: the
// pieces the renderer's planner compares before it writes anything.
//
// A path holds views into the capabilities' kept expansions and the
// glyph table, so it lives no longer than the capabilities. A missing
// string makes the whole path cost `unavailable`.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "terminfo/terminal_capabilities.h"

namespace tarvesto::render {

struct Path {
  static constexpr int most_parts = 8;

  std::array<std::string_view, most_parts> parts{};
  int count = 0;
  std::size_t cost = 0;

  Path& then(std::string_view part) {
    if (part.empty() || count == most_parts) {
      cost += unavailable;
    } else {
      parts.at(static_cast<std::size_t>(count++)) = part;
      cost += part.size();
    }
    return *this;
  }
  Path& then(const Path& more) {
    for (int i = 0; i < more.count; ++i) {
      then(more.parts.at(static_cast<std::size_t>(i)));
    }
    cost += more.cost >= unavailable ? unavailable : 0;
    return *this;
  }
  void append_to(std::string& out) const {
    for (int i = 0; i < count; ++i) {
      out += parts.at(static_cast<std::size_t>(i));
    }
  }
};

inline const Path& cheaper(const Path& a, const Path& b) { return b.cost < a.cost ? b : a; }

/// Where the cursor stands between steps. A pending cursor may wait to
/// wrap with the next glyph (it wrote the last column): only absolute
/// moves and a carriage return are sure from it, and only a cursor that
/// surely waits (wraps) may write on into the next row.
struct Cursor {
  int row = 1;
  int column = 1;
  bool pending = false;
  bool known = true;
  bool wraps = false;

  friend bool operator==(const Cursor&, const Cursor&) = default;
};

}  // namespace tarvesto::render
