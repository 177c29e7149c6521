# The two commands of the README are `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
INSTALL_DEPS = bash scripts/install-deps.sh
# The build's own makes say nothing of the folders they enter and leave.
MAKEFLAGS += --no-print-directory

.PHONY: all build run test bench fuzz fuzz-build check-fuzz check-sanitize clean configure-tests
.PHONY: deps deps-test deps-sanitize deps-fuzz deps-bench deps-package deps-lint check-format tidy

all: build

# Each target installs the Debian packages it needs, by the sets of
# scripts/install-deps.sh: the program alone needs only the build set.
deps:
	@$(INSTALL_DEPS) build
deps-test:
	@$(INSTALL_DEPS) build test
deps-sanitize:
	@$(INSTALL_DEPS) build test clang
deps-fuzz:
	@$(INSTALL_DEPS) build clang
deps-bench:
	@$(INSTALL_DEPS) build bench
deps-package:
	@$(INSTALL_DEPS) build package
deps-lint:
	@$(INSTALL_DEPS) build test lint

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

# The program and what is installed with it; no test is compiled.
build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target vocamira vocamira_docs

# The same build folder with the tests turned on (a later `make build` still
# builds only the program).
configure-tests: deps-test $(BUILD_DIR)/CMakeCache.txt
	@grep -q '^VOCAMIRA_TESTS:BOOL=ON$$' $(BUILD_DIR)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD_DIR) -DVOCAMIRA_TESTS=ON

# The demo folder is made from the sample lists once; later runs keep the
# user's changes. Unless VOCAMIRA_PRINTER is set (set and empty: the spooler),
# printing goes to a file there, so a first try shows a printout. The file
# holds what a printer port would get (code page 437, printer codes, CR LF),
# so the second line says how to read it.
DEMO_DIR = $(BUILD_DIR)/demo
run: build
	@if [ ! -d $(DEMO_DIR) ]; then mkdir -p $(DEMO_DIR) && cp examples/* $(DEMO_DIR)/; fi
	@if [ -z "$${VOCAMIRA_PRINTER+set}" ]; then \
	  echo "Printing goes to $(DEMO_DIR)/printout.txt (set VOCAMIRA_PRINTER to change it)."; \
	  printf '%s\n' "To read it: iconv -f CP437 -t UTF-8 $(DEMO_DIR)/printout.txt | tr -d '\r' | less"; \
	fi
	@cd $(DEMO_DIR) && \
	  VOCAMIRA_PRINTER="$${VOCAMIRA_PRINTER-$(abspath $(DEMO_DIR))/printout.txt}" $(abspath $(BUILD_DIR))/vocamira

test: configure-tests
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The micro-benchmarks, then the whole-process figures (bench/README.md) of
# the program built as the Debian package builds it: -O2 with the standard
# hardening flags. deps-bench installs the tools it measures with or against
# (valgrind, dialog, whiptail).
BENCH_CXXFLAGS = -O2 -DNDEBUG -fstack-protector-strong -D_FORTIFY_SOURCE=2
BENCH_LDFLAGS = -pie -Wl,-z,relro -Wl,-z,now
bench: deps-bench
	cmake -S . -B $(BUILD_DIR)-bench -DCMAKE_BUILD_TYPE=Release -DVOCAMIRA_TESTS=OFF -DVOCAMIRA_BENCH=ON \
	  -DCMAKE_CXX_FLAGS_RELEASE="$(BENCH_CXXFLAGS)" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
	  -DCMAKE_EXE_LINKER_FLAGS="$(BENCH_LDFLAGS)"
	cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	cd $(BUILD_DIR)-bench && ./bench/vocamira_bench
	$(BUILD_DIR)-bench/bench/vocamira_whole_process $(BUILD_DIR)-bench/vocamira \
	  $(BUILD_DIR)-bench/bench/vocamira_fixed_clock.so examples bench
	bash bench/whole_process.sh $(BUILD_DIR)-bench/vocamira
	bash bench/import_scale.sh $(BUILD_DIR)-bench/vocamira

# The unit, scenario and short random-key tiers under AddressSanitizer and
# UndefinedBehaviorSanitizer.
check-sanitize: deps-sanitize
	cmake -S . -B $(BUILD_DIR)-sanitize -DCMAKE_BUILD_TYPE=Debug -DVOCAMIRA_SANITIZE=address,undefined \
	  -DVOCAMIRA_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD_DIR)-sanitize --output-on-failure -j $(JOBS) -LE e2e

# Every C++ file of the tree is formatted as .clang-format says.
check-format:
	@$(INSTALL_DEPS) lint
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# clang-tidy's bugprone and performance checks (.clang-tidy) over every file
# the test build compiles: the program, its tests and the screenshot tool.
# It reads the compile commands of a tree of its own, configured only, without
# the precompiled headers (GCC's, which Clang cannot read); they are GCC's
# commands, so Clang is told to pass over GCC's own warning options.
# scripts/tidy.sh shows the findings alone.
tidy: deps-lint
	cmake -S . -B $(BUILD_DIR)-tidy -DVOCAMIRA_TESTS=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
	bash scripts/tidy.sh -p $(BUILD_DIR)-tidy -j $(JOBS) -quiet -extra-arg=-Wno-unknown-warning-option \
	  '$(CURDIR)/(src|tests|tools)/'

# The fuzz targets of the word-list reader and loaders, the forgiving answer
# check, the key decoder, the frame writer and the importers (clang, libFuzzer,
# with AddressSanitizer and UndefinedBehaviorSanitizer): every fuzz/fuzz_*.cpp,
# so a file without its target in fuzz/CMakeLists.txt fails the build.
FUZZ_TARGETS = $(sort $(basename $(notdir $(wildcard fuzz/fuzz_*.cpp))))
fuzz-build: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_DIR)-fuzz -DVOCAMIRA_FUZZ=ON -DVOCAMIRA_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)

# Each target run once over each of its seeds, so that a change that breaks
# a target, or that a seed makes fail, shows in CI and not at the next
# `make fuzz`. -runs=0 runs the seeds and nothing more; the first folder
# (where libFuzzer would put what it finds) and a crash's input are in the
# build folder, never in fuzz/corpus/.
check-fuzz: fuzz-build
	@for target in $(FUZZ_TARGETS); do \
	  out=$(BUILD_DIR)-fuzz/seed-runs/$$target; rm -rf $$out && mkdir -p $$out && \
	  if ! $(BUILD_DIR)-fuzz/fuzz/$$target -runs=0 -artifact_prefix=$$out/ $$out fuzz/corpus/$$target \
	      >$$out.log 2>&1; then cat $$out.log; echo "$$target failed on a seed (above)"; exit 1; fi; \
	  echo "$$target: ran its $$(ls fuzz/corpus/$$target | wc -l) seeds"; \
	done

# Each target run for FUZZ_SECONDS from the seed corpus in fuzz/corpus/; what
# they find goes to $(BUILD_DIR)-fuzz/corpus/.
FUZZ_SECONDS ?= 60
fuzz: fuzz-build
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD_DIR)-fuzz/corpus/$$target && \
	  $(BUILD_DIR)-fuzz/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	    $(BUILD_DIR)-fuzz/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-fuzz $(BUILD_DIR)-sanitize $(BUILD_DIR)-tidy

# Installing and packaging. `make install PREFIX=/usr DESTDIR=/tmp/root` as usual;
# `make uninstall` removes the files that the last install from $(BUILD_DIR) put there.
PREFIX ?= /usr/local
DESTDIR ?=
INSTALL_RECORD = $(BUILD_DIR)/installed-files.txt
.PHONY: install uninstall deb screenshots check-screenshots

# A stripped program, its manual page, the sample lists, the licence and the
# changelog.
install: build
	DESTDIR="$(DESTDIR)" bash scripts/install.sh install $(BUILD_DIR) "$(PREFIX)" $(INSTALL_RECORD)

uninstall:
	@bash scripts/install.sh uninstall $(INSTALL_RECORD)

# The package is left in $(BUILD_DIR) and checked with lintian, which fails
# the target on an error or a warning.
deb: deps-package build
	rm -f $(BUILD_DIR)/vocamira_*.deb
	cd $(BUILD_DIR) && cpack -G DEB
	bash scripts/check-package.sh $(BUILD_DIR)/vocamira_*.deb

# The README's pictures, from scripted runs of the program.
SCREENSHOTS_TOOL = $(BUILD_DIR)/tools/screenshot/vocamira_screenshots
screenshots: configure-tests
	cmake --build $(BUILD_DIR) -j $(JOBS) --target vocamira_screenshots
	$(SCREENSHOTS_TOOL) docs/screenshots

# Fails when the committed pictures no longer match the program.
check-screenshots: configure-tests
	cmake --build $(BUILD_DIR) -j $(JOBS) --target vocamira_screenshots
	rm -rf $(BUILD_DIR)/screenshots
	$(SCREENSHOTS_TOOL) $(BUILD_DIR)/screenshots >/dev/null
	diff -r docs/screenshots $(BUILD_DIR)/screenshots

# The long random-key run: a million keys for each of several seeds. A failing
# seed is printed; VOCAMIRA_RANDOM_KEYS sets the keys per seed.
.PHONY: random-keys
random-keys: configure-tests
	cmake --build $(BUILD_DIR) -j $(JOBS) --target scenario_tests
	$(BUILD_DIR)/tests/scenario_tests --gtest_also_run_disabled_tests --gtest_filter='RandomKeys.DISABLED_LongRun'
