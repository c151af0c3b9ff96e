# Short commands of the README: `make test` and `make run`.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc)

.PHONY: all configure build test run bench clean

all: build

configure:
	cmake -S . -B $(BUILD) -DVLTX_SANITIZE=$(SANITIZE)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/tools/plugin-probe $(BUILD)/plugins/mil217f-stress/ZENPR20.so

bench: build
	@if [ -x $(BUILD)/bench/vltx-bench ]; then $(BUILD)/bench/vltx-bench && $(BUILD)/bench/vltx-btrieve-bench && $(BUILD)/bench/vltx-merge-bench; \
	else echo "Google Benchmark is not installed (libbenchmark-dev)"; fi

clean:
	rm -rf $(BUILD) build-asan
