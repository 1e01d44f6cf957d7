# The two commands of a fresh machine:
#   make run   install what is missing, build, start Kestrane
#   make test  install what is missing, build, run every test
BUILD ?= build
JOBS  ?= $(shell nproc)
# WERROR=ON turns compiler warnings into errors (CI does so); the choice
# stays in the build folder until WERROR is given again.
WERROR ?=

.PHONY: run test build deps bench-deps fuzz-configure fuzz-build fuzz-replay test-tsan clean fake-service

deps:
	@bash tools/install-deps.sh

# What bench/compare.sh measures against: Aegisub, Subtitle Composer, mpv,
# ffmpeg, xdotool, /usr/bin/time (for measuring only).
bench-deps:
	@bash tools/install-deps.sh --bench

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    $(if $(WERROR),-DKESTRANE_WERROR=$(WERROR)) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/Kestrane

# The online service's stand-in on 127.0.0.1; in a second shell:
#   KESTRANE_SERVICE_URL=http://127.0.0.1:8765 make run
# Without that variable the program talks to the example.invalid defaults and
# logs the service as unreachable.
SERVICE_PORT ?= 8765
fake-service: build
	$(BUILD)/bin/kestrane-fake-service --port $(SERVICE_PORT)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Fuzzing build with clang and libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (not part of the two commands above).
fuzz-configure: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DKESTRANE_FUZZ=ON -DKESTRANE_BENCH=OFF >/dev/null

fuzz-build: fuzz-configure
	@cmake --build build-fuzz -j$(JOBS)

# The core, the plug-in and the fuzz targets only, under the sanitizers, and
# every saved corpus replayed through them (CI runs this after "make test").
fuzz-replay: fuzz-configure
	@cmake --build build-fuzz --target fuzz_targets -j$(JOBS)
	cd build-fuzz && ctest --output-on-failure -j$(JOBS) -R '^fuzz_'

# The threaded core parts and their tests alone, under ThreadSanitizer, in a
# folder of their own (CI runs this after "make test").
test-tsan: deps
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANE_TSAN=ON -DKESTRANE_BENCH=OFF \
	    $(if $(WERROR),-DKESTRANE_WERROR=$(WERROR)) >/dev/null
	@cmake --build build-tsan --target tsan_tests -j$(JOBS)
	cd build-tsan && ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD) build-fuzz build-tsan
