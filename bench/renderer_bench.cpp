// The renderer alone: every frame of the 1,000-command session (100
// commands of it, the rounds repeat) rendered from the frame before it for
// xterm-256color in UTF-8, by one renderer as the program does; the figure
// is the time per frame. The frames that change one stretch of one row
// (an echo, a Backspace) and the others are also timed apart.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "command_session.h"
#include "recorded_frames.h"
#include "render/frame.h"
#include "render/renderer.h"

namespace tarvesto::bench {

namespace {

constexpr int rendered_commands = 100;

enum class Frames { all, one_row, several_rows };

/// Whether the cells that differ all lie in one row.
bool one_row(const Frame& before, const Frame& after) {
  const std::vector<CellRun> runs = changed_cells(before, after);
  return !runs.empty() && runs.front().row == runs.back().row;
}

void bench_renderer(benchmark::State& state, Frames which) {
  const std::optional<TerminalCapabilities> terminal =
      TerminalCapabilities::read("xterm-256color", true);
  if (!terminal) {
    state.SkipWithError("no terminfo entry for xterm-256color");
    return;
  }
  std::vector<Frame> frames;
  for (const Screen& screen : record_frames(command_session_keys(rendered_commands)).frames) {
    frames.push_back(frame_of(screen, ScreenView::whole));
  }
  // Each timed update from what the terminal really shows before it.
  Renderer renderer;
  std::vector<std::pair<Frame, Frame>> updates;
  FrameUpdate shown = renderer.update(nullptr, frames.front(), *terminal, {25, 80});
  for (std::size_t k = 1; k < frames.size(); ++k) {
    const bool single = one_row(shown.shown, frames[k]);
    if (which == Frames::all || single == (which == Frames::one_row)) {
      updates.emplace_back(shown.shown, frames[k]);
    }
    shown = renderer.update(&shown.shown, frames[k], *terminal, {25, 80});
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const auto& [before, after] : updates) {
      bytes += renderer.update(&before, after, *terminal, {25, 80}).bytes.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["us_per_frame"] = benchmark::Counter(
      static_cast<double>(updates.size()) * 1e-6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(std::to_string(updates.size()) + " frames");
}

}  // namespace

BENCHMARK_CAPTURE(bench_renderer, all, Frames::all)
    ->Name("renderer/session_frames")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bench_renderer, one_row, Frames::one_row)
    ->Name("renderer/one_row_frames")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bench_renderer, several_rows, Frames::several_rows)
    ->Name("renderer/several_row_frames")
    ->Unit(benchmark::kMillisecond);

}  // namespace tarvesto::bench
