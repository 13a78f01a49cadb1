# Two commands for a fresh Debian machine: `make demo` and `make test`.
BUILD_DIR ?= build
CMAKE_FLAGS ?=

.PHONY: deps configure build test demo test-sanitize fuzz clean windows test-windows

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j2

# The demo runs the command line only: the tests are left to `make test`.
demo: configure
	@cmake --build $(BUILD_DIR) --target korva
	@bash scripts/make-demo.sh $(BUILD_DIR)

# intercept_tls_get_addr=0: this runtime guesses the bounds of a dynamically loaded library's
# thread-local block from the bytes before it, and on this glibc it reads the allocator's own
# header instead, then the leak check at exit scans a made-up address range and dies. The
# Firebird client and its plugins are such libraries; their thread-local blocks are not scanned.
test-sanitize: deps
	@ASAN_OPTIONS=intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 $(MAKE) --no-print-directory test BUILD_DIR=build-sanitize CMAKE_FLAGS="-DKORVA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# libFuzzer targets built with clang, each run for FUZZ_SECONDS (default 30) over its corpus.
fuzz: deps
	@bash scripts/run-fuzzers.sh build-fuzz

# The Windows programs cross-built with MinGW, as dist/KORVA2015-win64.zip and
# dist/KORVA2015-setup.exe. KORVA_QT_MINGW names a prebuilt Qt for MinGW (a prefix folder or a
# .tar.xz); without it Qt is built once from Debian's source into ~/.cache/korva/.
windows: deps
	@bash scripts/windows/install-deps.sh
	@bash scripts/windows/build.sh
	@bash scripts/windows/package.sh

# The test programs cross-built the same way and run under Wine by ctest, in build-windows/.
test-windows: deps
	@bash scripts/windows/install-deps.sh
	@bash scripts/windows/build.sh --tests
	@bash scripts/windows/run-tests.sh

clean:
	rm -rf $(BUILD_DIR) build-sanitize build-fuzz build-windows dist

# The desktop program's windows and the printed log as PNG files in $(BUILD_DIR)/screenshots/.
.PHONY: screenshots
screenshots: build
	@bash scripts/make-screenshots.sh $(BUILD_DIR)
