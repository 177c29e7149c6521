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

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD_DIR)-bench -DCMAKE_BUILD_TYPE=Release -DVOCAMIRA_TESTS=OFF -DVOCAMIRA_BENCH=ON
	cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	cd $(BUILD_DIR)-bench && ./bench/vocamira_bench && bash ../bench/whole_process.sh ./vocamira

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-fuzz $(BUILD_DIR)-sanitize
