// Every frame of the seed corpus's sessions and of a session through every
// kind of frame, rendered from the frame before it for each terminal type
// and applied in libvterm, shows exactly the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "console/console.h"
#include "console/keyboard.h"
#include "poly/table.h"
#include "renderer_checks.h"
#include "terminal/frame.h"
#include "terminal/renderer.h"

namespace tarvesto {
namespace {

using fuzz::EmulatedTerminal;
using fuzz::RenderTarget;

/// Scripted keys that note the screen each time the program waits for one.
class RecordingKeyboard final : public KeyboardAndScreen {
 public:
  RecordingKeyboard(const Screen& screen, std::string_view keys, std::vector<Screen>& frames)
      : screen_(screen), script_(keys), frames_(frames) {}

  Key read_key() override {
    frames_.push_back(screen_);
    return script_.read_key();
  }

 private:
  const Screen& screen_;
  ScriptedKeyboard script_;
  std::vector<Screen>& frames_;
};

std::vector<Screen> frames_of(std::string_view keys) {
  std::vector<Screen> frames;
  Screen screen;
  PolynomialTable table;
  RecordingKeyboard keyboard(screen, keys, frames);
  Console console(screen, keyboard);
  try {
    run_command_loop(console, table);
  } catch (const InputClosed&) {
    // The keys ran out at the last frame.
  }
  frames.push_back(screen);  // as the program leaves it
  return frames;
}

struct Session {
  std::string name;
  std::vector<Screen> frames;
};

/// Every kind of frame: each command and answer, each way back to the
/// main screen, the help page, a polynomial erased under the others.
constexpr std::string_view every_kind =
    "=1\r1,0,1\r=2\r1,-1\r+1\r2\r\r-1\r2\r3\r*1\r2\r\r/1\r2\r\r=4\r1,0,0,0,0,0\r*4\r4\rx"
    "/1\r0\rx\0;x=1\r\r";

const std::vector<Session>& sessions() {
  static const std::vector<Session> all = [] {
    std::vector<Session> list = {
        {"every kind of frame", frames_of(std::string_view(every_kind.data(), every_kind.size()))}};
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(TARVESTO_SEED_CORPUS)) {
      seeds.push_back(entry.path());
    }
    std::sort(seeds.begin(), seeds.end());
    for (const std::filesystem::path& seed : seeds) {
      std::ifstream file(seed, std::ios::binary);
      const std::string keys((std::istreambuf_iterator<char>(file)), {});
      list.push_back({seed.filename().string(), frames_of(keys)});
    }
    return list;
  }();
  return all;
}

/// The first frame of the session that the terminal does not show as
/// rendered, described; empty when every one shows.
std::string first_wrong_frame(const Session& session, const RenderTarget& target, ScreenView view,
                              bool utf8) {
  const int rows = shown_rows(view);
  EmulatedTerminal terminal(rows, Screen::columns, utf8);
  terminal.feed(target.power_on);
  std::optional<Frame> shown;
  for (std::size_t k = 0; k < session.frames.size(); ++k) {
    const Frame next = frame_of(session.frames[k], view);
    const FrameUpdate update =
        render_update(shown ? &*shown : nullptr, next, target.terminal, {rows, Screen::columns});
    terminal.feed(update.bytes);
    const std::string wrong =
        fuzz::mismatch(terminal, grid_of(next), grid_of(update.shown), target);
    if (!wrong.empty()) {
      return "frame " + std::to_string(k) + ": " + wrong;
    }
    shown = update.shown;
  }
  return {};
}

/// A terminal type in a locale.
struct Case {
  std::size_t target;
  bool utf8;
};

class RendererVerificationTest : public testing::TestWithParam<Case> {};

// Every session on 25 rows; on 24 rows (row 2 left out) the session of
// every kind of frame and every fourth seed, which keeps the run short.
TEST_P(RendererVerificationTest, EveryFrameShowsExactly) {
  const auto& targets = fuzz::render_targets(GetParam().utf8);
  ASSERT_EQ(targets.size(), 14U);
  const RenderTarget& target = targets.at(GetParam().target);
  ASSERT_GT(sessions().size(), 40U);
  for (std::size_t n = 0; n < sessions().size(); ++n) {
    const Session& session = sessions()[n];
    EXPECT_EQ(first_wrong_frame(session, target, ScreenView::whole, GetParam().utf8), "")
        << target.name << ", 25 rows, " << session.name;
    if (n % 4 == 0) {
      EXPECT_EQ(first_wrong_frame(session, target, ScreenView::without_row_2, GetParam().utf8), "")
          << target.name << ", 24 rows, " << session.name;
    }
  }
}

std::vector<Case> every_case() {
  std::vector<Case> cases;
  for (const bool utf8 : {true, false}) {
    for (std::size_t target = 0; target < 14; ++target) {
      cases.push_back({target, utf8});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    EveryTerminal, RendererVerificationTest, testing::ValuesIn(every_case()),
    [](const testing::TestParamInfo<Case>& param_info) {
      std::string name =
          fuzz::render_targets(param_info.param.utf8).at(param_info.param.target).name;
      std::replace(name.begin(), name.end(), '-', '_');
      return name + (param_info.param.utf8 ? "_utf8" : "_narrow");
    });

}  // namespace
}  // namespace tarvesto
