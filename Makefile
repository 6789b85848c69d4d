# SPDX-License-Identifier: MIT
# Everyday entry points; CMake does the real work.
#   make run    build and start Settings (on a private VNC display when there is no screen)
#   make build  only build it
#   make test   build with sanitizers and run every test
#   make install [PREFIX=/usr/local] [DESTDIR=...]   install the built program
#   make uninstall  remove what `make install` put there
#   make package    build the Debian source and binary packages into build/package
JOBS ?= 2
PREFIX ?= /usr/local
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: all build run test deps install uninstall package clean

all: build

deps:
	@scripts/install-deps test

build:
	@scripts/install-deps build
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(RELEASE_DIR) -j$(JOBS)

# On a terminal the run becomes the foreground job of its own, so that Ctrl+C
# reaches the run alone and make sees its normal end rather than an interrupt.
run: build
	@scripts/install-deps run
	@if [ -t 0 ]; then \
		bash -c 'set -m; scripts/run "$$0" & fg %1 >/dev/null' $(RELEASE_DIR)/bin/Settings; \
	else \
		scripts/run $(RELEASE_DIR)/bin/Settings; \
	fi

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DSETTINGS_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(TEST_DIR) -j$(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j$(JOBS) --timeout 300

# Stripped: the symbols are for a debugger, which the package's -dbgsym
# serves.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)" --strip

# The manifest lists what the last install wrote, without DESTDIR; give the
# same DESTDIR again.
MANIFEST := $(RELEASE_DIR)/install_manifest.txt
uninstall:
	@test -f $(MANIFEST) || { echo "uninstall: nothing was installed from $(RELEASE_DIR)" >&2; exit 1; }
	sed 's|^|$(DESTDIR)|' $(MANIFEST) | xargs -r -d '\n' rm -f --
	@sed -n 's|^\(.*\)/run-headless$$|$(DESTDIR)\1|p' $(MANIFEST) | \
		while read -r dir; do [ ! -d "$$dir" ] || rmdir --ignore-fail-on-non-empty "$$dir"; done
	rm -f $(MANIFEST)

# Debian's own way: the source as an upstream tarball with debian/ beside
# it, built by dpkg-buildpackage into build/package, then lintian.
PACKAGE_DIR := build/package
package:
	@scripts/install-deps package
	scripts/build-package $(PACKAGE_DIR) -us -uc -j$(JOBS)

clean:
	rm -rf build
