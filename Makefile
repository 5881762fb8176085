# The two set-up commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# CI sets PELLOMAR_WERROR=ON: a warning then fails the build.
PELLOMAR_WERROR ?= OFF
export PELLOMAR_WERROR

.PHONY: deps build run test package unit-asan format-check clean

deps:
	@scripts/install-deps

# $(call build,SUBSET,TESTS,TARGETS): the subset's dependencies, then the build tree with the
# tests and benchmarks on or off, said every time so that one tree serves run, test and package
# in turn; no targets named builds everything the configuration holds.
define build
	@scripts/install-deps $(1)
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLOMAR_TESTS=$(2) \
	  -DPELLOMAR_WERROR=$(PELLOMAR_WERROR) >/dev/null
	@ninja -C $(BUILD) -j $(JOBS) $(3)
endef

# What scripts/run-app starts: the programs, the page, and the demo's stand-in models and
# sample conversation.
RUN_TARGETS = pellomar pellomar-listen pellomar-mcp pellomar-model-check ui test-models test-audio

build:
	$(call build,,ON,)

# The desktop app; without the real speech models, a demo on the stand-in models and the
# sample conversation (scripts/run-app says which).
run:
	$(call build,run,OFF,$(RUN_TARGETS))
	@scripts/run-app $(BUILD)

test:
	$(call build,test,ON,)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@for t in tests/run-tsan tests/mcp/run-fuzz tests/core/run-fuzz; do echo "== $$t" && $$t || exit 1; done

# The Debian package, from the same build: build/pellomar_VERSION_ARCH.deb.
package:
	$(call build,package,OFF,)
	@cd $(BUILD) && cpack -G DEB

UNIT_TESTS = core-tests common-tests inbox-tests engine-tests desktop-tests listen-tests pulse-tests gtk-tests mcp-tests

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
unit-asan: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLOMAR_TESTS=ON -DPELLOMAR_SANITIZE=ON \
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
