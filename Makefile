# Short commands of the README: `make test` and `make run`.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc)

.PHONY: all configure build test run demo demo-install bench bench-predict clean

all: build

configure:
	cmake -S . -B $(BUILD) -DVLTX_SANITIZE=$(SANITIZE)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The main job: the sample defaults into a library of its own, then the sample board predicted.
ZENHOST = $(BUILD)/host/zenhost/zenhost
run: build
	@db=$$(mktemp -d) && trap 'rm -rf "$$db"' EXIT && export HOSTLNK_DB="$$db/hostlnk.db" && \
	$(ZENHOST) defaults load --method 20 examples/defaults-217f.txt && \
	$(ZENHOST) predict --method 20 --env GF --temp 40 examples/board.lst

# zenhost on a generated parts list of a million lines (see bench/predict.sh).
bench-predict: build
	bench/predict.sh $(ZENHOST)

demo: build
	$(BUILD)/examples/vaze-demo/vaze-demo

# An installation to try accdesk and libport on, made in DIR from examples/installation. The
# system manager's name and password are settings: make demo-install DIR=... PASSWORD=...
MANAGER ?= ADMIN
PASSWORD ?= DEMO
demo-install: configure
	@test -n "$(DIR)" || { echo "usage: make demo-install DIR=/path/of/the/installation [MANAGER=ADMIN] [PASSWORD=DEMO]"; exit 2; }
	cmake --build $(BUILD) -j $(JOBS) --target demo-install accdesk libport
	$(BUILD)/tools/demo-install --from examples/installation --manager '$(MANAGER)' --password '$(PASSWORD)' '$(DIR)'

bench: build
	@if [ -x $(BUILD)/bench/vltx-bench ]; then $(BUILD)/bench/vltx-bench && $(BUILD)/bench/vltx-btrieve-bench && $(BUILD)/bench/vltx-merge-bench; \
	else echo "Google Benchmark is not installed (libbenchmark-dev)"; fi

clean:
	rm -rf $(BUILD) build-asan
