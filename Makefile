# The two commands for a fresh machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
# ccache (when installed) shares its cache between checkouts in other folders.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

.PHONY: run test build build-test deps bench fuzz clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	./build/app/lumora

# The test build also compiles the benchmarks (Google Benchmark installed for it).
build-test:
	LUMORA_WITH_BENCH=1 scripts/install-deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DLUMORA_SANITIZE=ON
	cmake --build build-test -j $(JOBS)

# A short fuzzing run of every reader first, then every test (ctest's summary
# closes the output). A test still running after five minutes (a window left
# waiting for an answer no test gives) fails by its name instead of holding
# the run.
test: build-test
	fuzz/run short
	cd build-test && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure --timeout 300 -j $(JOBS)

# Benchmarks of the record files, the pay computation, a Tab key in the largest
# windows and the opening of every window over a generated full-size store
# (not part of `make test`; the windows' table closes the output with its
# budgets). BENCH_ARGS go to Google Benchmark, e.g.
# BENCH_ARGS=--benchmark_filter=meibo.
bench:
	LUMORA_WITH_BENCH=1 scripts/install-deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_TESTS=OFF -DLUMORA_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target lumora_bench lumora_paybench lumora_tabbench lumora_windowbench
	./build-bench/bench/lumora_bench $(BENCH_ARGS)
	./build-bench/bench/lumora_paybench $(BENCH_ARGS)
	./build-bench/bench/lumora_tabbench $(BENCH_ARGS)
	./build-bench/bench/lumora_windowbench

# Long fuzzing run of every record-file reader: FUZZ_SECONDS per target
# (default 600), FUZZ_JOBS targets at a time, FUZZ_TARGETS to pick some.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= $(JOBS)
fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_TARGETS="$(FUZZ_TARGETS)" fuzz/run long

clean:
	rm -rf build build-test build-bench build-fuzz
