// The frames a session shows, computed on the in-memory console: the
// screen as it stands each time the program waits for a key.
//
// A terminal draws exactly then (when no key is waiting), so frame k is
// what a user who waits for each frame sees after the first k keys, and
// frame 0 is the first full frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace tarvesto::bench {

struct RecordedSession {
  /// The keys one by one (an extended key is two bytes, F1 is "\0;").
  std::vector<std::string> keys;
  /// frames[k] is shown after keys[0..k-1]; one more frame than keys,
  /// unless the last key ends the program.
  std::vector<Screen> frames;
};

RecordedSession record_frames(std::string_view keys);

/// A key as a terminal sends it: F1 as xterm's ESC O P.
std::string terminal_bytes(const std::string& key);

}  // namespace tarvesto::bench
