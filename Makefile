# Entry points for a fresh Debian 12 machine: `make demo` and `make test`.
BUILD   ?= build
ASAN    ?= build-asan
TSAN    ?= build-tsan
JOBS    ?= $(shell nproc)
GEN     := -G Ninja
GUI     ?= ON
CMAKE_FLAGS ?=
# ccache (when installed): entries shared between work trees at other paths.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

.PHONY: all deps configure build build-asan build-tsan test test-fast test-asan test-tsan demo bench medium clean install deb

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISVANE_GUI=$(GUI) -DBRISVANE_WERROR=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	@cmake -S . -B $(ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DBRISVANE_SANITIZE=ON -DBRISVANE_BENCH=OFF -DBRISVANE_GUI=$(GUI) -DBRISVANE_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

build-tsan: deps
	@cmake -S . -B $(TSAN) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISVANE_TSAN=ON -DBRISVANE_GUI=$(GUI) -DBRISVANE_BENCH=OFF -DBRISVANE_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TSAN) -j $(JOBS) --target test_threads $(if $(filter ON,$(GUI)),test_app_jobs)

# Every test, in the normal build and again under AddressSanitizer + UBSan; the
# thread tests a third time under ThreadSanitizer.
test: test-fast test-asan test-tsan

test-fast: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

# Only the tests that run threads: a ThreadSanitizer build of everything would
# take long and find nothing the others do not. With the desktop programs
# (GUI=ON), also the desktop's jobs: a run, a key, a stop, leaving during a run.
test-tsan: build-tsan
	@TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp \
	  ctest --test-dir $(TSAN) --output-on-failure -j $(JOBS) -R '^Threads\.|^test_app_jobs$$'

# Only the programs (and the dictionaries the demo fills with), not the tests:
# the tests are most of a full build. `make test` builds the rest in the same tree.
DEMO_TARGETS := brisvane-cli dictionaries $(if $(filter ON,$(GUI)),brisvane plavetta)
demo: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(DEMO_TARGETS)
	@scripts/demo.sh $(BUILD)

bench: build
	@scripts/bench.sh $(BUILD)

# The installer's distribution medium in $(BUILD)/medium (or MEDIUM=DIR): setup,
# Brisvane's programs and data, the dictionaries, fonts and placeholders.
# SETUP_LANGUAGE=6|7|9|10 puts the installer of that language on it.
MEDIUM ?= $(BUILD)/medium
SETUP_LANGUAGE ?=
medium: deps
	@cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISVANE_GUI=ON $(CMAKE_FLAGS) >/dev/null
	@SETUP_LANGUAGE=$(SETUP_LANGUAGE) scripts/make-medium.sh $(BUILD) $(MEDIUM)

clean:
	@if mountpoint -q $(DEB)/chroot/proc 2>/dev/null; then umount $(DEB)/chroot/proc; fi
	rm -rf --one-file-system $(BUILD) $(ASAN) $(TSAN) $(DEB)

# Installation into PREFIX (default /usr/local); DESTDIR works as usual.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, built from a copy of the tree in $(DEB)/ so the .deb and
# dpkg's build files stay there: $(DEB)/brisvane_*.deb. `make test` runs the
# tests; set DEB_BUILD_OPTIONS= to run them inside the package build as well.
DEB ?= build-deb
DEB_BUILD_OPTIONS ?= nocheck parallel=$(JOBS)
deb: deps
	@scripts/install-deps.sh --packaging
	@rm -rf $(DEB)/src && mkdir -p $(DEB)/src
	@tar -cf - --exclude='./build*' --exclude='./obj-*' --exclude=./.git --exclude='./$(DEB)' . | tar -xf - -C $(DEB)/src
	@cd $(DEB)/src && DEB_BUILD_OPTIONS="$(DEB_BUILD_OPTIONS)" dpkg-buildpackage -us -uc -b
	@lintian --pedantic --fail-on error,warning,pedantic $(DEB)/brisvane_*.deb
	@ls -l $(DEB)/brisvane_*.deb
