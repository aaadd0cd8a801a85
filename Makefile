# Thin front door over CMake: `make run` and `make test` are all a newcomer needs.
PRESET ?= dev
BUILD  := build/$(PRESET)
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
FUZZ_DECODING_SECONDS ?= 15

.PHONY: all build run test install clean asan fuzz fuzz-long bench bench-record

all: build

$(BUILD)/build.ninja:
	cmake --preset $(PRESET)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD)

run: build
	$(BUILD)/tarvesto

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$$(nproc)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf build

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j$$(nproc)

# Key fuzzing for FUZZ_SECONDS, then the terminal's key decoding for
# FUZZ_DECODING_SECONDS. New inputs go to build/fuzz/corpus*, the seeds in
# fuzz/corpus stay as committed, and a crashing input lands in build/fuzz/.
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

fuzz-long:
	$(MAKE) fuzz FUZZ_SECONDS=600 FUZZ_DECODING_SECONDS=120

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
