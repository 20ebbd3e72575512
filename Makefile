# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# The two everyday commands are `make run` and `make test`; each installs the
# Debian packages it needs first, and no more (scripts/install-deps, from
# debian/control), so a fresh Debian 12 or 13 machine needs nothing else.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WINDOWS_BUILD ?= build-windows
CMAKE_ARGS ?=
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
SOAK_STEPS   ?= 10000
SOAK_SECONDS ?= 0

.PHONY: all deps build run test test-debian13 bench sanitize fuzz screenshot package soak windows windows-test clean FORCE

all: build

# The packages of the target make was asked for: a target-specific DEPS
# holds for everything that target builds on, deps among them.
DEPS = build
deps:
	@scripts/install-deps $(DEPS)
run: DEPS = run
test: DEPS = test-build
bench: DEPS = bench
sanitize: DEPS = sanitize
fuzz: DEPS = fuzz
soak: DEPS = soak
package: DEPS = package
screenshot: DEPS = screenshot
windows windows-test: DEPS = windows
test-debian13: DEPS = debian13

# The tests and the benchmarks are configured into the build folder once
# the packages that build them are there (make test brings both, make bench
# the benchmarks'), so that make run builds without them.
PARTS = $$(if scripts/install-deps --check test-build; then echo -DBUILD_TESTING=ON -DCAMBIABASI_BENCH=ON; \
  elif scripts/install-deps --check bench; then echo -DBUILD_TESTING=OFF -DCAMBIABASI_BENCH=ON; \
  else echo -DBUILD_TESTING=OFF -DCAMBIABASI_BENCH=OFF; fi)

# Debian's compiler and linker flags, every hardening feature on, as the
# package is built (debian/rules): a build from source is hardened alike.
HARDENED = DEB_BUILD_MAINT_OPTIONS=hardening=+all; export DEB_BUILD_MAINT_OPTIONS; \
  CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)"

# The build folder remembers the CMAKE_ARGS it was configured with, and the
# parts above (the stamp's second line). Other arguments (warnings as errors,
# say, or the tests' packages newly there) configure it afresh, from an empty cache
# so that a -D left out is not kept from before and the flags above are read
# again (CMake reads CXXFLAGS and LDFLAGS only when it first configures);
# an existing build.ninja would otherwise ignore them without a word.
$(BUILD)/cmake-args: FORCE | deps
	@mkdir -p $(BUILD)
	@args=$$(printf '%s\n' 'hardened $(CMAKE_ARGS)' "$(PARTS)"); \
	  echo "$$args" | cmp -s - $@ || { rm -f $(BUILD)/CMakeCache.txt; echo "$$args" > $@; }

# Each kind of build is a preset of CMakePresets.json (release, sanitize,
# fuzz), configured into the folder named above.
$(BUILD)/build.ninja: $(BUILD)/cmake-args | deps
	$(HARDENED) cmake --preset release -B $(BUILD) $$(sed -n 2p $(BUILD)/cmake-args) $(CMAKE_ARGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-window $(BUILD)

# The tools that only run the tests (an X server, Orca, lintian and the rest)
# install while the build runs: apt waits on the network and the disk, the
# compiler on the processor. Their output goes to a log, shown should they fail.
test: deps $(BUILD)/build.ninja
	@tools=; if ! scripts/install-deps --check test; then \
	  if [ "$$(id -u)" -ne 0 ] && command -v sudo >/dev/null; then sudo -v; fi; \
	  echo "make test: installing the tools that run the tests while the build runs (log: $(BUILD)/install-deps.log)"; \
	  scripts/install-deps test >$(BUILD)/install-deps.log 2>&1 & tools=$$!; fi; \
	cmake --build $(BUILD) -j $(JOBS); built=$$?; \
	if [ -n "$$tools" ] && ! wait $$tools; then cat $(BUILD)/install-deps.log >&2; exit 1; fi; \
	exit $$built
	ctest --preset release --test-dir $(BUILD) -j $(JOBS)

# make test again in a fresh Debian 13 root made for it (as root; the
# tree is copied in, nothing of this machine's build folders).
test-debian13: deps
	@scripts/test-debian13

bench: build
	@scripts/bench $(BUILD)
	@scripts/bench-startup $(BUILD)

# The sanitizer build folder (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), configured alike for the tests and the soak.
ASAN_CONFIGURE = cmake --preset sanitize -B $(ASAN_BUILD) $(CMAKE_ARGS)

# The tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer,
# then the fuzz targets for a bounded time.
sanitize: deps
	$(ASAN_CONFIGURE)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --preset sanitize --test-dir $(ASAN_BUILD) -j $(JOBS)
	$(MAKE) fuzz

fuzz: deps
	cmake --preset fuzz -B $(FUZZ_BUILD) $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Random use of the whole program, built with both sanitizers: SOAK_STEPS
# steps and at least SOAK_SECONDS seconds, a fresh seed unless SEED is given.
soak: deps
	$(ASAN_CONFIGURE)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target cambiabasi_soak
	SEED=$(SEED) SOAK_STEPS=$(SOAK_STEPS) SOAK_SECONDS=$(SOAK_SECONDS) scripts/soak $(ASAN_BUILD)/tests/soak/cambiabasi_soak

# The Debian package, cambiabasi_VERSION_ARCH.deb in the build folder, built
# by dpkg-buildpackage from a copy of the tree (scripts/package).
package: deps
	@scripts/package $(BUILD)

# The main window as a user first sees it (the README shows it), and the
# about box over it, rendered under a private X server (Xvfb, with openbox for
# the frames).
screenshot: build
	@scripts/screenshot $(BUILD) docs/screenshot.png
	@scripts/screenshot --scale 2 $(BUILD) docs/screenshot-200.png
	@scripts/screenshot --dark $(BUILD) docs/screenshot-dark.png
	@scripts/screenshot-about $(BUILD) docs/screenshot-about.png

# The Windows programs, cross-built with MinGW-w64 against Qt and GMP built
# for Windows (prebuilt in ../shared/windows, or where
# CAMBIABASI_WINDOWS_PREBUILT says), in $(WINDOWS_BUILD); windows-test builds
# the engine's and the command line's tests too and runs them under Wine.
windows: deps
	@scripts/windows $(WINDOWS_BUILD)
windows-test: deps
	@scripts/windows --test $(WINDOWS_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)
