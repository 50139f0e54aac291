# The two commands a newcomer needs are `make run` and `make test`; everything else is built on them.
BUILD    ?= build
TYPE     ?= RelWithDebInfo
SAMPLE   ?= sample
OUT      ?= out
JOBS     ?= $(shell nproc)
PREFIX   ?= /usr/local
BIN       = $(BUILD)/bin
# make install and make deb build here, without the tests.
RELEASE  ?= $(BUILD)-release

.PHONY: all deps build-deps build run gui has-display test release install deb bench fuzz tsan clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Imports a freshly generated sample card, shown to the program as memory card E, into ./out.
run: build
	@rm -rf $(SAMPLE) $(OUT) && mkdir -p $(SAMPLE) && $(BIN)/mkcard --sample $(SAMPLE)/E
	@KALVO_VOLUMES=$(abspath $(SAMPLE)) $(BIN)/kalvo-cli -autodetect on \
		-outdir $(abspath $(OUT))/%Y%m/ -thumbnailoutdir $(abspath $(OUT))/thumbnails/%Y%m/ \
		-rotatebyexif on -makethumbnails on

# The window on the same sample card as `make run`, left open for a person to press its buttons.
gui: has-display build
	@rm -rf $(SAMPLE) $(OUT) && mkdir -p $(SAMPLE) && $(BIN)/mkcard --sample $(SAMPLE)/E
	@KALVO_VOLUMES=$(abspath $(SAMPLE)) $(BIN)/kalvo -autodetect on \
		-outdir $(abspath $(OUT))/%Y%m/ -thumbnailoutdir $(abspath $(OUT))/thumbnails/%Y%m/

# Checked before the build, so that a missing display is said at once rather than after minutes.
has-display:
	@[ -n "$$DISPLAY" ] || { echo "make gui: the window needs a display, and DISPLAY is not set." \
		"Run it in a desktop session (or ssh -X); kalvo-cli needs none: make run" >&2; exit 1; }

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# Installs nothing: says what is missing for building and which script installs it.
build-deps:
	@bash scripts/install-deps.sh --build --check || { echo "make $(MAKECMDGOALS): the build needs these" \
		"Debian packages; install them with: bash scripts/install-deps.sh --build" >&2; exit 1; }

# What a packager runs: builds only what is installed (no tests), installs no packages, strips the
# programs and honours DESTDIR. The programs and what they read beside them go to PREFIX/lib/kalvo/,
# linked from PREFIX/bin/ (the top CMakeLists.txt says what goes where). Compiled with Debian's
# flags, all hardening on (fortify, stack protector, PIE, read-only relocations bound at start), as
# debian/rules does; CMake reads no CPPFLAGS, so they join the compiler's flags.
release: export DEB_BUILD_MAINT_OPTIONS := hardening=+all $(DEB_BUILD_MAINT_OPTIONS)
release: build-deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		-DCMAKE_C_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CFLAGS)" \
		-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" > /dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

install: release
	@DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --strip --prefix $(abspath $(PREFIX))

# The Debian package kalvo_VERSION_ARCH.deb and its debugging symbols kalvo-dbgsym_VERSION_ARCH.ddeb,
# here: apt install ./kalvo_*.deb. (dpkg-buildpackage -us -uc -b builds the same from debian/.)
deb: release
	@cd $(RELEASE) && cpack -G DEB > /dev/null
	@cp $(RELEASE)/kalvo_*.deb $(RELEASE)/kalvo-dbgsym_*.ddeb . && ls kalvo_*.deb kalvo-dbgsym_*.ddeb

bench: deps
	@bash scripts/install-bench-deps.sh
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVO_BENCH=ON > /dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@bash bench/run.sh $(BUILD)-bench

# Every fuzz target for FUZZ_SECONDS (default 60) each; only what they need is built.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVO_FUZZ=ON > /dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_targets
	@bash fuzz/run.sh $(BUILD)-fuzz

# The engine, cards, settings and window tests under ThreadSanitizer, in a build of their own. Qt is
# not instrumented: the hand-overs through its event queue are marked for the sanitizer instead, and
# the system's libraries are left out (tests/tsan_suppressions.txt). The options reach the build too,
# which runs its Qt tool mkart under the sanitizer.
tsan: export TSAN_OPTIONS := suppressions=$(abspath tests/tsan_suppressions.txt) second_deadlock_stack=1 $(TSAN_OPTIONS)
tsan: deps
	@cmake -S . -B $(BUILD)-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVO_TSAN=ON > /dev/null
	@cmake --build $(BUILD)-tsan -j $(JOBS)
	@cd $(BUILD)-tsan && ctest --output-on-failure -j $(JOBS) --timeout 900

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-tsan $(RELEASE) $(SAMPLE) $(OUT) kalvo_*.deb kalvo-dbgsym_*.ddeb
