# The README's commands. CMake does the real work; this file only wraps it.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
CLANG_BUILD ?= build-clang
FUZZ_SECONDS ?= 30
JOBS       ?= $(shell nproc)
# the game's sources compiled in batches: a clean build in a third of the time (OFF for editing)
BATCHES    ?= ON
# Line tables are enough for backtraces and sanitizer reports, and build a third faster than full
# debug information; configure a build of your own with -g for a debugger's variables.
LINE_INFO  := -g1

WEB_BUILD  ?= build-web
# the web build's libraries and game, at most 4 jobs at a time on a shared machine
WEB_JOBS   ?= 4

.PHONY: all setup build play test test-asan test-clang fuzz fuzz-build bench clean format-check web serve-web test-web

all: build

setup:
	@scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRICKSTERS_BATCHES=$(BATCHES) \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $(LINE_INFO) -DNDEBUG" >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play.sh $(BUILD)/tricksters

# every test of the normal build, then the unit tests again under the sanitizers
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan

test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTRICKSTERS_SANITIZE=ON -DTRICKSTERS_UNIT_SHARDS=16 \
	  -DTRICKSTERS_BATCHES=$(BATCHES) \
	  "-DCMAKE_CXX_FLAGS_DEBUG=$(LINE_INFO)" >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target unit_tests
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

# the game built by clang-16 with the sanitizers and the fuzzers' coverage: its unit tests
test-clang: fuzz-build
	@cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

# every libFuzzer target for FUZZ_SECONDS seconds (docs/fuzzing.md)
fuzz: fuzz-build
	@scripts/fuzz.sh $(CLANG_BUILD) -max_total_time=$(FUZZ_SECONDS)

fuzz-build:
	@scripts/setup.sh --fuzz
	@CC=clang-16 CXX=clang++-16 cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRICKSTERS_FUZZ=ON \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 $(LINE_INFO)" >/dev/null
	@cmake --build $(CLANG_BUILD) -j $(JOBS)

# speed and memory against their floors, in a Release build of its own; writes docs/performance.md
bench: setup
	@python3 bench/bench.py --build-dir $(BENCH_BUILD)

# every C++ file as .clang-format has it (scripts/check_format.sh --fix formats them)
format-check: setup
	@scripts/check_format.sh

# the game in a browser (docs/web.md): build-web/index.html and what it loads
web:
	@scripts/web/setup.sh
	@JOBS=$(WEB_JOBS) scripts/web/build_deps.sh $(abspath $(WEB_BUILD))/deps
	@emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(WEB_JOBS)

# serves it on http://127.0.0.1:8080/ (PORT=... for another port)
serve-web: web
	@/usr/bin/python3 scripts/web/serve.py $(WEB_BUILD) --port $(or $(PORT),8080)

# plays it by touch in headless Chromium at a phone's size; screenshots in docs/web/
test-web: web
	@node tests/web/web_test.js --build $(WEB_BUILD) --shots docs/web

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(CLANG_BUILD) $(WEB_BUILD)
