# Thin wrappers over CMake + Ninja.
JOBS ?= $(shell nproc)
RUN_DIR := build/release
TEST_DIR := build/test
TSAN_DIR := build/tsan
RUN_ARGS ?= --seconds 3

.PHONY: run test test-tsan bench build-run build-test fuzz clean format

run: build-run
	$(RUN_DIR)/game-host $(RUN_ARGS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300
	$(MAKE) test-tsan

# The net tests again under ThreadSanitizer, against the devserver of the test build.
test-tsan:
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_TSAN=ON -DGAME_WERROR=ON \
	  -DGAME_DEVSERVER=$(CURDIR)/$(TEST_DIR)/devserver >/dev/null
	cmake --build $(TSAN_DIR) -j $(JOBS) --target test_net
	cd $(TSAN_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build-run
	@for b in $(RUN_DIR)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

build-run:
	scripts/bootstrap
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(RUN_DIR) -j $(JOBS)

build-test:
	scripts/bootstrap
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_WERROR=ON >/dev/null
	cmake --build $(TEST_DIR) -j $(JOBS)

format:
	find engine host proj.android Classes tests bench tools fuzz -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf build
