// A whole run of the calculator on an in-memory console with scripted keys:
// what the replay tool prints and what the screen tests compare.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"
#include "poly/table.h"
#include "poly/table_history.h"
#include "poly/table_saver.h"

namespace tarvesto {

struct SessionResult {
  Screen screen;
  PolynomialTable table;
  TableHistory history;
};

/// Runs the program on the keys (a byte each, 0 and the next byte forming
/// one extended key) until Esc or until the keys run out, starting from the
/// given table and history (empty ones, as at start-up, unless a test or a
/// table file prepares them), saving them through the saver when there is
/// one.
SessionResult replay_session(std::string_view keys, PolynomialTable table = {},
                             TableSaver* saver = nullptr, TableHistory history = {});

}  // namespace tarvesto
