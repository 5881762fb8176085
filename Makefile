# The two set-up commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# CI sets PELLOMAR_WERROR=ON: a warning then fails the build.
PELLOMAR_WERROR ?= OFF
export PELLOMAR_WERROR

.PHONY: deps build run test package unit-asan format-check clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPELLOMAR_WERROR=$(PELLOMAR_WERROR) >/dev/null
	@ninja -C $(BUILD) -j $(JOBS)

# The desktop app; without the real speech models, a demo on the stand-in models and the
# sample conversation (scripts/run-app says which).
run: build
	@scripts/run-app $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@for t in tests/run-tsan tests/mcp/run-fuzz tests/core/run-fuzz; do echo "== $$t" && $$t || exit 1; done

# The Debian package, from the same build: build/pellomar_VERSION_ARCH.deb.
package: build
	@cd $(BUILD) && cpack -G DEB

UNIT_TESTS = core-tests common-tests inbox-tests engine-tests desktop-tests listen-tests pulse-tests gtk-tests mcp-tests

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
unit-asan: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLOMAR_SANITIZE=ON \
	  -DPELLOMAR_WERROR=$(PELLOMAR_WERROR) >/dev/null
	@ninja -C build-asan -j $(JOBS) $(UNIT_TESTS)
	@for t in $(UNIT_TESTS); do echo "== $$t (ASan, UBSan)"; \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 build-asan/bin/$$t \
	    --gtest_brief=1 || exit 1; done

# Every C++ source and test in the project's clang-format style.
format-check: deps
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz build-fuzz-core
