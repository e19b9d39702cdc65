# Entry points; each target does its own set-up on a fresh Debian 12 machine.
JOBS ?= $(shell nproc)
GEN := -G Ninja

.PHONY: all deps fuzz-deps demo test tsan bench fuzz package format clean

all: demo

deps:
	bash scripts/install-deps.sh

fuzz-deps:
	bash scripts/install-deps.sh fuzz

build/release/build.ninja: | deps
	cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DQOR_BUILD_TESTS=OFF

build/fuzz/build.ninja: | fuzz-deps
	cmake -S . -B build/fuzz $(GEN) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DQOR_BUILD_FUZZ=ON -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_BENCH=OFF

build/test/build.ninja: | deps
	cmake -S . -B build/test $(GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DQOR_SANITIZE=ON -DQOR_BUILD_BENCH=OFF

build/tsan/build.ninja: | deps
	cmake -S . -B build/tsan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DQOR_TSAN=ON -DQOR_BUILD_BENCH=OFF

demo: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	bash scripts/demo.sh build/release

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 600

# The federation tests under ThreadSanitizer; any test failure or race report, in any process, fails.
tsan: deps build/tsan/build.ninja
	cmake --build build/tsan -j $(JOBS) --target rti_tests exec_tests shmqueued1516e
	bash scripts/run-tsan.sh build/tsan

# Every fuzz target for FUZZ_SECONDS from its corpus, FUZZ_JOBS at once; any crash, leak, time-out or
# sanitizer report fails.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz: fuzz-deps build/fuzz/build.ninja
	cmake --build build/fuzz --target fuzz_all -j $(JOBS)
	FUZZ_JOBS=$(FUZZ_JOBS) bash fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	bash scripts/run-bench.sh build/release

# The Debian package qorrti (installs under /usr) from the release build, in build/release/packages.
package: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	cd build/release && cpack -G DEB

format:
	find libsrc include tests bench appsrc fuzz -name '*.cpp' -o -name '*.h' -o -name '*.hh' | xargs clang-format -i

clean:
	rm -rf build
