# Thin front door over CMake: `make run` and `make test` are all a newcomer needs.
PRESET ?= dev
BUILD  := build/$(PRESET)
PREFIX ?= /usr/local

.PHONY: all build run test install clean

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
