# Thin wrappers over CMake + Ninja.
JOBS ?= $(shell nproc)
RUN_DIR := build/release
TEST_DIR := build/test
TSAN_DIR := build/tsan
RUN_ARGS ?=
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
SERVER_PORT ?= 0
SERVER_ARGS ?=

.PHONY: run test test-tsan check-layers check-format fuzz bench server build-run build-test clean format

# The campaign road against the local server (started and stopped by the script): the logo, the login, the
# main menu, the chapter map, the stage list, a battle on auto-play, its result and back to the stage list;
# RUN_ARGS go to game-host after the script's own options.
run: build-run
	cmake --build $(RUN_DIR) -j $(JOBS) --target devserver
	scripts/run-road $(RUN_DIR) $(RUN_ARGS)

# The layer and format checks first; then the main suite, the net tests under ThreadSanitizer (against the devserver of
# the test build) and a short run of every fuzz target; all three run, and the output ends with one summary.
test: check-layers check-format build-test
	scripts/test-all $(JOBS) $(TEST_DIR) $(TSAN_DIR) 3

# The ThreadSanitizer suite on its own.
test-tsan: build-test
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_TSAN=ON -DGAME_WERROR=ON \
	  -DGAME_DEVSERVER=$(CURDIR)/$(TEST_DIR)/devserver >/dev/null
	cmake --build $(TSAN_DIR) -j $(JOBS) --target test_net
	cd $(TSAN_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

# Fails on an include of a higher layer (the order and the allowed seams are listed in the script).
check-layers:
	scripts/check-layers

# Each benchmark runs for the minimum time it sets itself. Debian's benchmark library is itself a debug
# build and says so on every run; the code measured is the release build's.
bench: build-run
	cmake --build $(RUN_DIR) -j $(JOBS) --target benchmarks
	@echo "Figures: the time of one iteration in the release build ($(RUN_DIR)); the library's DEBUG warning is about the benchmark library, not this code."
	@for b in $(RUN_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

build-run:
	scripts/bootstrap
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(RUN_DIR) -j $(JOBS)

build-test:
	scripts/bootstrap
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_WERROR=ON >/dev/null
	cmake --build $(TEST_DIR) -j $(JOBS) --target all all_tests benchmarks

# The local game server on loopback, on SERVER_PORT (0: any free port, printed at start).
server:
	scripts/bootstrap
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(RUN_DIR) -j $(JOBS) --target devserver
	$(RUN_DIR)/devserver --port $(SERVER_PORT) $(SERVER_ARGS)

# Every libFuzzer target for FUZZ_SECONDS each, JOBS at a time; corpora are kept under build/fuzz/corpus,
# seeds (if any) read from fuzz/seeds/<target>.
fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	scripts/run-fuzz $(FUZZ_DIR) $(FUZZ_SECONDS) $(JOBS)

# The C++ sources clang-format keeps (the settings are in .clang-format).
FORMAT_FILES = find engine host proj.android Classes tests bench tools fuzz \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null

format:
	scripts/bootstrap
	$(FORMAT_FILES) | xargs clang-format -i

# Fails, naming the files, when a source differs from what make format would write.
check-format:
	scripts/bootstrap
	@! $(FORMAT_FILES) | xargs clang-format --dry-run 2>&1 | \
	  sed -nE 's/^([^:]+):[0-9]+:[0-9]+: warning: .*/not formatted (run make format): \1/p' | sort -u | grep .

clean:
	rm -rf build
