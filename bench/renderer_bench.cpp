// The renderer alone: every frame of the 1,000-command session (100
// commands of it, the rounds repeat) rendered from the frame before it for
// xterm-256color in UTF-8, by one renderer as the program does; the figure
// is the time per frame.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "command_session.h"
#include "recorded_frames.h"
#include "render/frame.h"
#include "render/renderer.h"

namespace tarvesto::bench {

namespace {

constexpr int rendered_commands = 100;

void bench_renderer(benchmark::State& state) {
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
  std::size_t bytes = 0;
  Renderer renderer;
  for (auto _ : state) {
    FrameUpdate shown = renderer.update(nullptr, frames.front(), *terminal, {25, 80});
    for (std::size_t k = 1; k < frames.size(); ++k) {
      shown = renderer.update(&shown.shown, frames[k], *terminal, {25, 80});
      bytes += shown.bytes.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(frames.size()), benchmark::Counter::kIsIterationInvariantRate);
  state.SetLabel(std::to_string(frames.size()) + " frames");
}

}  // namespace

BENCHMARK(bench_renderer)->Name("renderer/session_frames")->Unit(benchmark::kMillisecond);

}  // namespace tarvesto::bench
