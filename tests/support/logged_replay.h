// The scripted sessions of the tests: the program run on the in-memory
// console as replay_session runs it, each session also written down in the
// session log (support/session_log.h) for the renderer's verification.
#pragma once

#include <string_view>

#include "app/session.h"
#include "poly/table.h"
#include "poly/table_saver.h"

namespace tarvesto::testing {

/// replay_session, logged first.
SessionResult replay(std::string_view keys, PolynomialTable table = {},
                     TableSaver* saver = nullptr);

}  // namespace tarvesto::testing
