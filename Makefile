# Thin front door over CMake: `make run` and `make test` are all a newcomer
# needs; `make check` is the gate to pass before a commit.
PRESET ?= dev
BUILD  := build/$(PRESET)
PREFIX ?= /usr/local
DESTDIR ?=
FUZZ_SECONDS ?= 60
FUZZ_DECODING_SECONDS ?= 15
FUZZ_TABLE_TEXT_SECONDS ?= 5
# The files clang-format holds to .clang-format: every C++ file in git.
FORMATTED = $(shell git ls-files '*.cpp' '*.h')

.PHONY: all build run test install deb check format format-check tidy clean asan fuzz fuzz-long bench bench-record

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

# The gate: formatting, clang-tidy, the dev and sanitizer suites, a minute
# of fuzzing. Every step must pass before a commit.
check: format-check tidy test asan fuzz

format:
	clang-format-14 -i $(FORMATTED)

format-check:
	clang-format-14 --dry-run -Werror $(FORMATTED)

# clang-tidy over every file of the tidy build's compile database (the
# sources, the tools, the tests and the benchmarks), then the fuzzers' own
# files from the fuzz build's.
TIDY = run-clang-tidy-14 -quiet -j$$(( $$(nproc) < 8 ? $$(nproc) : 8 ))
tidy:
	cmake --preset tidy
	$(TIDY) -p build/tidy
	cmake --preset fuzz
	$(TIDY) -p build/fuzz '_fuzzer\.cpp$$'

clean:
	rm -rf build

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j$$(nproc)

# Key fuzzing for FUZZ_SECONDS, then the terminal's key decoding for
# FUZZ_DECODING_SECONDS and the table file's text format for
# FUZZ_TABLE_TEXT_SECONDS. New inputs go to build/fuzz/corpus*, the seeds in
# fuzz/corpus* stay as committed, and a crashing input lands in build/fuzz/.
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

fuzz-long:
	$(MAKE) fuzz FUZZ_SECONDS=600 FUZZ_DECODING_SECONDS=120 FUZZ_TABLE_TEXT_SECONDS=60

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
