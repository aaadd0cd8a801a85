# Thin front door over CMake: `make run` and `make test` are all a newcomer
# needs; `make check-fast` is the check before every commit, `make check`
# the whole gate that CI runs.
PRESET ?= dev
BUILD  := build/$(PRESET)
PREFIX ?= /usr/local
DESTDIR ?=
FUZZ_SECONDS ?= 60
FUZZ_DECODING_SECONDS ?= 15
FUZZ_TABLE_TEXT_SECONDS ?= 5
FUZZ_SAVED_TEXT_SECONDS ?= 5
FUZZ_RENDERER_SECONDS ?= 15
# The files clang-format holds to .clang-format: every C++ file in git, and
# new ones not yet added.
FORMATTED = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

.PHONY: all build run test install deb check check-fast format format-check tidy tidy-changed clean asan fuzz fuzz-long bench bench-record

all: build

$(BUILD)/build.ninja:
	cmake --preset $(PRESET)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD)

# The program alone, then start it.
run: $(BUILD)/build.ninja
	cmake --build $(BUILD) --target tarvesto
	$(BUILD)/tarvesto

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$$(nproc)

build/release/build.ninja:
	cmake --preset release

# The release build, stripped, into $(DESTDIR)$(PREFIX).
install: build/release/build.ninja
	cmake --build build/release
	DESTDIR="$(DESTDIR)" cmake --install build/release --strip --prefix "$(PREFIX)"

# build/release/tarvesto_VERSION_ARCH.deb: the release build, stripped, with
# its manual page, copyright, changelog and the libraries it links.
deb: build/release/build.ninja
	cmake --build build/release
	cd build/release && cpack -G DEB

# The gate that CI runs: formatting, clang-tidy, the dev and sanitizer
# suites, a minute of fuzzing.
check: format-check tidy test asan fuzz

# The quick tier, for every commit (under a minute on a warm build):
# formatting, clang-tidy on the C++ files changed since the branch left
# $(BASE), and the dev suite. `make check` stays the whole gate.
check-fast: format-check tidy-changed test

format:
	clang-format-14 -i $(FORMATTED)

format-check:
	@echo 'clang-format-14 --dry-run -Werror: $(words $(FORMATTED)) files'
	@clang-format-14 --dry-run -Werror $(FORMATTED)

# clang-tidy 14 over every file of the tidy build's compile database (the
# sources, the tools, the tests and the benchmarks), then the fuzzers' own
# files from the fuzz build's; tidy-changed over the C++ files changed since
# the branch left $(BASE). Both print the findings alone (tools/tidy.sh).
BASE ?= main
tidy:
	tools/tidy.sh all

tidy-changed:
	tools/tidy.sh changed $(BASE)

clean:
	rm -rf build

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j$$(nproc)

# Key fuzzing for FUZZ_SECONDS, then the terminal's key decoding for
# FUZZ_DECODING_SECONDS, the table file's text format for
# FUZZ_TABLE_TEXT_SECONDS, the whole file with its history for
# FUZZ_SAVED_TEXT_SECONDS and the renderer for FUZZ_RENDERER_SECONDS. New
# inputs go to build/fuzz/corpus*, the seeds in fuzz/corpus* stay as
# committed, and a crashing input lands in build/fuzz/.
fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus
	build/fuzz/tarvesto-fuzz-keys -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
	  -dict=fuzz/keys.dict -artifact_prefix=build/fuzz/ -print_final_stats=1 \
	  build/fuzz/corpus fuzz/corpus
	mkdir -p build/fuzz/corpus-key-decoding
	build/fuzz/tarvesto-fuzz-key-decoding -max_total_time=$(FUZZ_DECODING_SECONDS) -timeout=10 \
	  -artifact_prefix=build/fuzz/ -print_final_stats=1 build/fuzz/corpus-key-decoding
	mkdir -p build/fuzz/corpus-table-text
	build/fuzz/tarvesto-fuzz-table-text -max_total_time=$(FUZZ_TABLE_TEXT_SECONDS) -timeout=10 \
	  -artifact_prefix=build/fuzz/ -print_final_stats=1 build/fuzz/corpus-table-text fuzz/corpus-table-text
	mkdir -p build/fuzz/corpus-saved-text
	build/fuzz/tarvesto-fuzz-saved-text -max_total_time=$(FUZZ_SAVED_TEXT_SECONDS) -timeout=10 \
	  -artifact_prefix=build/fuzz/ -print_final_stats=1 build/fuzz/corpus-saved-text fuzz/corpus-saved-text
	mkdir -p build/fuzz/corpus-renderer
	build/fuzz/tarvesto-fuzz-renderer -max_total_time=$(FUZZ_RENDERER_SECONDS) -timeout=30 \
	  -artifact_prefix=build/fuzz/ -print_final_stats=1 build/fuzz/corpus-renderer

# Ten times the fuzzing, then the undo kill loop of the e2e tests with ten
# times its sittings (3,000 kills, each followed by its undos).
fuzz-long: $(BUILD)/build.ninja
	$(MAKE) fuzz FUZZ_SECONDS=600 FUZZ_DECODING_SECONDS=120 FUZZ_TABLE_TEXT_SECONDS=60 \
	  FUZZ_SAVED_TEXT_SECONDS=60 FUZZ_RENDERER_SECONDS=120
	cmake --build $(BUILD) --target e2e_test
	TARVESTO_UNDO_KILLS=750 $(BUILD)/e2e_test --gtest_filter='FourLoops/UndoKillLoopTest.*'
	TARVESTO_FILE_KILLS=2500 $(BUILD)/e2e_test --gtest_filter='FourLoops/KillLoopTest.*'

# Release build of the benchmarks; prints one table of every figure.
bench:
	cmake --preset bench
	cmake --build --preset bench
	bench/run_all.sh build/bench

# The same, with the table written into docs/performance.md in place of
# the run recorded there.
bench-record:
	cmake --preset bench
	cmake --build --preset bench
	bench/record_in_docs.sh build/bench
