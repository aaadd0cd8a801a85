// tarvesto-bench-store: the time of one store ("=1", a number, Enter) on the
// in-memory console, side by side without a table file, with FILE on the
// disk, on tmpfs, and on the disk with every fsync 20 ms slower (as on a
// busy or network file system). Two figures each: from the Enter to the
// screen that shows the change (when the terminal would be sent its frame),
// and from the Enter to the end of the save, when the next key is read.
// Google Benchmark's flags work; TARVESTO_BENCH_DISK and TARVESTO_BENCH_TMPFS
// name the folders (the working one and /dev/shm unless they do).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/command_loop.h"
#include "console/console.h"
#include "files/file_system.h"
#include "files/table_file.h"

namespace tarvesto::bench {

namespace {

using Clock = std::chrono::steady_clock;

/// One store, then Esc: notes when the Enter was handed over, when the
/// screen was next shown, and when the next key was asked for.
class StoreKeyboard final : public KeyboardAndScreen {
 public:
  explicit StoreKeyboard(std::string keys) : keys_(std::move(keys)) {}

  Key read_key() override {
    if (next_ == keys_.size()) {
      waited_ = Clock::now();
      shown_ = shown_.value_or(*waited_);
      return Key::of('\x1b');
    }
    const char key = keys_[next_++];
    if (next_ == keys_.size()) {
      entered_ = Clock::now();
    }
    return Key::of(key);
  }
  void show() override {
    if (entered_ && !shown_) {
      shown_ = Clock::now();
    }
  }

  [[nodiscard]] double to_screen() const { return seconds(*shown_); }
  [[nodiscard]] double to_saved() const { return seconds(*waited_); }

 private:
  [[nodiscard]] double seconds(Clock::time_point until) const {
    return std::chrono::duration<double>(until - *entered_).count();
  }

  std::string keys_;
  std::size_t next_ = 0;
  std::optional<Clock::time_point> entered_;
  std::optional<Clock::time_point> shown_;
  std::optional<Clock::time_point> waited_;
};

/// The real calls, every fsync (of a file or a folder) 20 ms slower.
class SlowSyncFileSystem final : public FileSystem {
 protected:
  int before(FileCall call) override {
    if (call == FileCall::sync || call == FileCall::folder_sync) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
  }
};

/// A folder of the benchmark's own inside the given one.
std::string own_folder(const std::string& inside) {
  std::string pattern = inside + "/tarvesto-store-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    return {};
  }
  return pattern;
}

void run_stores(benchmark::State& state, TableSaver* saver) {
  PolynomialTable table;
  double to_screen = 0;
  double to_saved = 0;
  long value = 0;
  for (auto _ : state) {
    Screen screen;
    StoreKeyboard keyboard("=1\r" + std::to_string(++value) + "\r");
    Console console(screen, keyboard);
    run_command_loop(console, table, saver);
    to_screen += keyboard.to_screen();
    to_saved += keyboard.to_saved();
    state.SetIterationTime(keyboard.to_saved());
  }
  const auto stores = static_cast<double>(state.iterations());
  state.counters["to_screen_us"] = to_screen / stores * 1e6;
  state.counters["to_saved_us"] = to_saved / stores * 1e6;
}

void store_in(benchmark::State& state, const std::string& inside, FileSystem& files) {
  const std::string folder = own_folder(inside);
  if (folder.empty()) {
    state.SkipWithError(("cannot make a folder in " + inside).c_str());
    return;
  }
  {
    TableFile file(folder + "/t.tbl", files);
    run_stores(state, &file);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  state.SetLabel(inside);
}

/// A folder that the environment names, or the fallback.
std::string folder_from(const char* variable, const char* fallback) {
  const char* const named = std::getenv(variable);
  return named != nullptr && *named != '\0' ? named : fallback;
}

void bench_store_without_file(benchmark::State& state) { run_stores(state, nullptr); }

void bench_store_on_tmpfs(benchmark::State& state) {
  FileSystem files;
  store_in(state, folder_from("TARVESTO_BENCH_TMPFS", "/dev/shm"), files);
}

void bench_store_on_disk(benchmark::State& state) {
  FileSystem files;
  store_in(state, folder_from("TARVESTO_BENCH_DISK", "."), files);
}

void bench_store_on_slow_disk(benchmark::State& state) {
  SlowSyncFileSystem files;
  store_in(state, folder_from("TARVESTO_BENCH_DISK", "."), files);
}

}  // namespace

BENCHMARK(bench_store_without_file)->Name("store/without_file")->UseManualTime();
BENCHMARK(bench_store_on_tmpfs)->Name("store/file_on_tmpfs")->UseManualTime();
BENCHMARK(bench_store_on_disk)->Name("store/file_on_disk")->UseManualTime();
BENCHMARK(bench_store_on_slow_disk)
    ->Name("store/file_on_disk_fsync_20ms_slower")
    ->UseManualTime()
    ->Iterations(50);

}  // namespace tarvesto::bench

BENCHMARK_MAIN();
