# Brivel Design: `make run` starts the desktop app, `make test` runs every suite.
.PHONY: deps web build build-test run serve test bench fuzz clean

JOBS ?= 2
FUZZ_SECONDS ?= 60
RELEASE_DIR := build/release
TEST_DIR := build/test
CMAKE_GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

deps:
	@tools/deps.sh

web: deps
	npx vite build

build: web
	cmake -S . -B $(RELEASE_DIR) -G "$(CMAKE_GENERATOR)" -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

build-test: web
	cmake -S . -B $(TEST_DIR) -G "$(CMAKE_GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DBRIVEL_TEST_HOOKS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run needs a graphical session (no DISPLAY or WAYLAND_DISPLAY is set)."; \
	  echo "Use 'make serve' to open Brivel Design in a browser instead."; \
	  exit 1; \
	fi
	$(RELEASE_DIR)/brivel-design

serve: web
	npm run serve

test: build-test
	@tools/test-all.sh $(TEST_DIR)

bench: build
	@tools/bench-all.sh $(RELEASE_DIR)

# Not part of `make test`: each libFuzzer target runs FUZZ_SECONDS (make fuzz FUZZ_SECONDS=300).
fuzz: web
	@JOBS=$(JOBS) tools/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build dist test-results
