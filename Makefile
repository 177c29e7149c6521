# The two commands of the README are `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build run test bench fuzz check-sanitize clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The demo folder is made from the sample lists once; later runs keep the
# user's changes.
run: build
	@if [ ! -d $(BUILD_DIR)/demo ]; then mkdir -p $(BUILD_DIR)/demo && cp examples/* $(BUILD_DIR)/demo/; fi
	cd $(BUILD_DIR)/demo && ../vocamira

# A test that fails is run once more before it counts as failed: the tmux
# tests time real terminals on a machine that may be busy with the others.
test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --repeat until-pass:2

# The micro-benchmarks, then the whole-process figures (bench/README.md) of
# the program built as the Debian package builds it: -O2 with the standard
# hardening flags. The bench installs the tools it measures with or against.
BENCH_CXXFLAGS = -O2 -DNDEBUG -fstack-protector-strong -D_FORTIFY_SOURCE=2
BENCH_LDFLAGS = -pie -Wl,-z,relro -Wl,-z,now
bench: deps
	@bash bench/install-tools.sh
	cmake -S . -B $(BUILD_DIR)-bench -DCMAKE_BUILD_TYPE=Release -DVOCAMIRA_TESTS=OFF -DVOCAMIRA_BENCH=ON \
	  -DCMAKE_CXX_FLAGS_RELEASE="$(BENCH_CXXFLAGS)" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
	  -DCMAKE_EXE_LINKER_FLAGS="$(BENCH_LDFLAGS)"
	cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	cd $(BUILD_DIR)-bench && ./bench/vocamira_bench
	$(BUILD_DIR)-bench/bench/vocamira_whole_process $(BUILD_DIR)-bench/vocamira \
	  $(BUILD_DIR)-bench/bench/vocamira_fixed_clock.so examples
	bash bench/whole_process.sh $(BUILD_DIR)-bench/vocamira

# The unit, scenario and short random-key tiers under AddressSanitizer and
# UndefinedBehaviorSanitizer.
check-sanitize: deps
	cmake -S . -B $(BUILD_DIR)-sanitize -DCMAKE_BUILD_TYPE=Debug -DVOCAMIRA_SANITIZE=address,undefined
	cmake --build $(BUILD_DIR)-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD_DIR)-sanitize --output-on-failure -j $(JOBS) -LE e2e

# The fuzz targets of the word-list reader and loaders, the forgiving answer
# check and the key decoder (clang, libFuzzer),
# each run for FUZZ_SECONDS from the seed corpus in fuzz/corpus/; what they
# find goes to $(BUILD_DIR)-fuzz/corpus/.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = fuzz_read_word_list fuzz_load_lists fuzz_forgiving_match fuzz_key_decoder
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_DIR)-fuzz -DVOCAMIRA_FUZZ=ON -DVOCAMIRA_TESTS=OFF
	cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD_DIR)-fuzz/corpus/$$target && \
	  $(BUILD_DIR)-fuzz/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	    $(BUILD_DIR)-fuzz/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-fuzz $(BUILD_DIR)-sanitize

# Installing and packaging. `make install PREFIX=/usr DESTDIR=/tmp/root` as usual;
# `make uninstall` removes the files that the last install from $(BUILD_DIR) put there.
PREFIX ?= /usr/local
DESTDIR ?=
INSTALL_RECORD = $(BUILD_DIR)/installed-files.txt
.PHONY: dist-program install uninstall deb screenshots check-screenshots

# What gets installed, without the tests: installing needs no test to compile.
dist-program: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target vocamira vocamira_man

install: dist-program
	DESTDIR="$(DESTDIR)" bash scripts/install.sh install $(BUILD_DIR) "$(PREFIX)" $(INSTALL_RECORD)

uninstall:
	@bash scripts/install.sh uninstall $(INSTALL_RECORD)

deb: dist-program
	cd $(BUILD_DIR) && cpack -G DEB
	@ls $(BUILD_DIR)/vocamira_*.deb

# The README's pictures, from scripted runs of the program.
SCREENSHOTS_TOOL = $(BUILD_DIR)/tools/screenshot/vocamira_screenshots
screenshots: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target vocamira_screenshots
	$(SCREENSHOTS_TOOL) docs/screenshots

# Fails when the committed pictures no longer match the program.
check-screenshots: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target vocamira_screenshots
	rm -rf $(BUILD_DIR)/screenshots
	$(SCREENSHOTS_TOOL) $(BUILD_DIR)/screenshots >/dev/null
	diff -r docs/screenshots $(BUILD_DIR)/screenshots

# The long random-key run: a million keys for each of several seeds. A failing
# seed is printed; VOCAMIRA_RANDOM_KEYS sets the keys per seed.
.PHONY: random-keys
random-keys: build
	$(BUILD_DIR)/tests/scenario_tests --gtest_also_run_disabled_tests --gtest_filter='RandomKeys.DISABLED_LongRun'
