# Entry points; each target does its own set-up on a fresh Debian 12 machine.
JOBS ?= $(shell nproc)
GEN := -G Ninja

.PHONY: all deps demo test bench format clean

all: demo

deps:
	bash scripts/install-deps.sh

build/release/build.ninja: | deps
	cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DQOR_BUILD_TESTS=OFF

build/test/build.ninja: | deps
	cmake -S . -B build/test $(GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DQOR_SANITIZE=ON -DQOR_BUILD_BENCH=OFF

demo: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	bash scripts/demo.sh build/release

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	bash scripts/run-bench.sh build/release

format:
	find libsrc include tests bench appsrc -name '*.cpp' -o -name '*.h' -o -name '*.hh' | xargs clang-format -i

clean:
	rm -rf build
