# Quick start: `make run` starts the window, `make test` runs every test.
JOBS := $(shell nproc)
CMAKE_GEN := -G Ninja
FUZZ_SECONDS ?= 30
# How many fuzz targets run side by side (each takes one core).
FUZZ_JOBS ?= 1
# A fuzz input over 1 GB or 10 s fails like a crash (fuzz/run_target.sh): the readers'
# budgets, lowered in the fuzzing build, are below both.

.PHONY: deps test release bench fine-scores bench-batch bench-extended extended-check test-aarch64 run fuzz install package package-test clean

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

# The fine method's scores against the classic method's, mode by mode, on the photo-like pictures.
fine-scores: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target tavlin_fine_scores
	./build/release/bench/tavlin_fine_scores

# A batch of photos converted one at a time on one thread and on every core, and the share
# of the cores that makes (scripts/bench-batch.sh: COUNT, WIDTH, HEIGHT, RUNS, OUTPUT, BATCH_MODE).
BATCH_MODE ?= ns
bench-batch: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target tavlin-cli tavlin_batch_pictures
	bash scripts/bench-batch.sh build/release $(BATCH_MODE)

# The converters with the software extended type against the x87 unit's, per mode.
bench-extended: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target tavlin_bench tavlin_bench_soft_extended
	bash scripts/bench-extended.sh build/release/bench

# The software extended type against the x87 unit on many more operands than make test
# gives it (EXTENDED_PAIRS of each kind of operand).
EXTENDED_PAIRS ?= 20000000
extended-check: deps
	cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLIN_SANITIZE=ON -DTAVLIN_BUILD_BENCH=OFF
	cmake --build build/test -j $(JOBS) --target tavlin_tests_base
	TAVLIN_EXTENDED_PAIRS=$(EXTENDED_PAIRS) ./build/test/tests/tavlin_tests_base --gtest_filter='SoftExtended.*'

# The Qt-free core, its tests and tavlin-cli cross-built for 64-bit ARM and run under
# qemu-aarch64; the ARM tavlin-cli must give the native one's bytes in every mode.
test-aarch64: deps
	AARCH64=1 bash scripts/install-deps.sh
	bash scripts/test-aarch64.sh $(JOBS)

# Builds tavlin-cli beside the window, so build/release/cli/tavlin-cli is there to try.
run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target tavlin tavlin-cli
	./build/release/app/tavlin

install: release
	cmake --install build/release

fuzz: deps
	cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DTAVLIN_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	ls build/fuzz/fuzz/fuzz_* | xargs -P $(FUZZ_JOBS) -n 1 sh fuzz/run_target.sh $(FUZZ_SECONDS)

# A Debian package of a Release build, build/package/tavlin_VERSION_ARCH.deb,
# compiled with all of Debian's hardening flags.
PACKAGE_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	cmake -S . -B build/package $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DTAVLIN_BUILD_TESTS=OFF \
	  -DTAVLIN_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$($(PACKAGE_FLAGS) CXXFLAGS) $$($(PACKAGE_FLAGS) CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(PACKAGE_FLAGS) LDFLAGS)"
	cmake --build build/package -j $(JOBS)
	rm -f build/package/tavlin_*.deb
	cd build/package && cpack

# Installs the package on this machine as a user would, checks it, removes it (as root).
package-test: package
	bash scripts/package-test.sh build/package

clean:
	rm -rf build
