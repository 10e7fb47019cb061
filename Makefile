# Quick start: `make run` starts the window, `make test` runs every test.
JOBS := $(shell nproc)
CMAKE_GEN := -G Ninja
FUZZ_SECONDS ?= 30

.PHONY: deps test release bench bench-extended extended-check test-aarch64 run fuzz install clean

deps:
	@bash scripts/install-deps.sh

# Tests build with AddressSanitizer and UndefinedBehaviorSanitizer, optimised so
# the converters' exactness tests stay quick.
test: deps
	cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLIN_SANITIZE=ON -DTAVLIN_BUILD_BENCH=OFF
	cmake --build build/test -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build/test -j $(JOBS) --output-on-failure

build/release/build.ninja: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DTAVLIN_BUILD_TESTS=OFF

release: build/release/build.ninja
	cmake --build build/release -j $(JOBS)

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target tavlin_bench
	./build/release/bench/tavlin_bench

# The converters with the software extended type against the x87 unit's, per mode.
bench-extended: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target tavlin_bench tavlin_bench_soft_extended
	bash scripts/bench-extended.sh build/release/bench

# The software extended type against the x87 unit on many more operands than make test
# gives it (EXTENDED_PAIRS of each kind of operand).
EXTENDED_PAIRS ?= 20000000
extended-check: deps
	cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLIN_SANITIZE=ON -DTAVLIN_BUILD_BENCH=OFF
	cmake --build build/test -j $(JOBS) --target tavlin_tests_picture
	TAVLIN_EXTENDED_PAIRS=$(EXTENDED_PAIRS) ./build/test/tests/tavlin_tests_picture --gtest_filter='SoftExtended.*'

# The Qt-free core, its tests and tavlin-cli cross-built for 64-bit ARM and run under
# qemu-aarch64; the ARM tavlin-cli must give the native one's bytes in every mode.
test-aarch64: deps
	AARCH64=1 bash scripts/install-deps.sh
	bash scripts/test-aarch64.sh $(JOBS)

run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target tavlin
	./build/release/app/tavlin

install: release
	cmake --install build/release

fuzz: deps
	cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DTAVLIN_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	@for exe in build/fuzz/fuzz/fuzz_*; do \
	  name=$${exe##*/fuzz_}; corpus=build/fuzz/corpus/$$name; \
	  mkdir -p $$corpus; cp -n tests/data/fuzz/$$name/* $$corpus/ 2>/dev/null || true; \
	  echo "== fuzzing $$name for $(FUZZ_SECONDS) s"; \
	  $$exe -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$corpus || exit 1; \
	done

clean:
	rm -rf build
