# Brivel Design: `make run` starts the desktop app, `make test` runs every suite.
.PHONY: deps web build build-test run serve test check-exports bench fuzz clean install install-files uninstall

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

# Not part of `make test`: LibreOffice opens each fixture's PPTX export (about a minute).
check-exports: deps
	@tools/check-exports.sh

# The desktop start figure needs the test build (its control socket).
bench: build build-test
	@tools/bench-all.sh $(RELEASE_DIR)

# Not part of `make test`: each libFuzzer target runs FUZZ_SECONDS (make fuzz FUZZ_SECONDS=300).
fuzz: web
	@JOBS=$(JOBS) tools/fuzz.sh $(FUZZ_SECONDS)

# Desktop integration under PREFIX: the program, its launcher (opens .fig and .pen files), icon and file types.
PREFIX ?= /usr/local
BINARY ?= $(RELEASE_DIR)/brivel-design
APP_ID := app.brivel.design
SHARE := $(DESTDIR)$(PREFIX)/share
INSTALLED := bin/brivel-design share/applications/$(APP_ID).desktop share/mime/packages/$(APP_ID).xml \
  share/icons/hicolor/scalable/apps/$(APP_ID).svg share/icons/hicolor/128x128/apps/$(APP_ID).png

install: build
	@$(MAKE) --no-print-directory install-files

install-files:
	install -Dm755 $(BINARY) $(DESTDIR)$(PREFIX)/bin/brivel-design
	install -d $(SHARE)/applications
	sed 's|@BINDIR@|$(PREFIX)/bin|' resources/linux/$(APP_ID).desktop.in > $(SHARE)/applications/$(APP_ID).desktop
	install -Dm644 resources/linux/$(APP_ID).xml $(SHARE)/mime/packages/$(APP_ID).xml
	install -Dm644 resources/icons/icon.svg $(SHARE)/icons/hicolor/scalable/apps/$(APP_ID).svg
	install -Dm644 resources/icons/128x128.png $(SHARE)/icons/hicolor/128x128/apps/$(APP_ID).png
	-update-mime-database $(SHARE)/mime
	-update-desktop-database -q $(SHARE)/applications

uninstall:
	rm -f $(addprefix $(DESTDIR)$(PREFIX)/,$(INSTALLED))
	-update-mime-database $(SHARE)/mime
	-update-desktop-database -q $(SHARE)/applications

clean:
	rm -rf build dist test-results
