// The expansions of one string kept by count or position, each made where
// it is first asked for.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tarvesto {

/// Grown at its end only as far as asked. Each string stays where it was
/// made, so the views handed out stay valid while more are made and while
/// the cache itself moves; and nothing is allocated before the first is
/// asked for: a terminal's description is made and moved several times
/// before it draws anything, and most of its caches stay empty.
class ExpansionCache {
 public:
  /// The place of the expansion at index (1 and up), empty until made.
  std::string& at(std::size_t index) {
    if (slots_.size() <= index) {
      slots_.resize(index + 1);
    }
    std::unique_ptr<std::string>& slot = slots_[index];
    if (!slot) {
      slot = std::make_unique<std::string>();
    }
    return *slot;
  }

 private:
  std::vector<std::unique_ptr<std::string>> slots_;
};

}  // namespace tarvesto
