# Short commands of the README: `make test` and `make run`.
SHELL := /bin/bash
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

# The main job: each method's sample defaults into a library of its own, the sample board
# predicted by method 20 (217F part stress), 6 (217E part stress) and 19 (217F parts count),
# then one table of the three totals. A refused item is reported and counted; a failure of
# zenhost itself (exit 2) ends the job.
ZENHOST = $(BUILD)/host/zenhost/zenhost
RUN_METHODS = 20:defaults-217f.txt:MIL-HDBK-217F_N2_part_stress \
              6:defaults-217e.txt:MIL-HDBK-217E_N1_part_stress \
              19:defaults-217f-count.txt:MIL-HDBK-217F_N2_parts_count
run: build
	@db=$$(mktemp -d) && trap 'rm -rf "$$db"' EXIT && export HOSTLNK_DB="$$db/hostlnk.db" && \
	for entry in $(RUN_METHODS); do \
	  m=$${entry%%:*}; rest=$${entry#*:}; file=$${rest%%:*}; name=$$(echo "$${rest#*:}" | tr _ ' '); \
	  echo "== method $$m, $$name"; \
	  $(ZENHOST) defaults load --method $$m examples/$$file || exit 2; \
	  $(ZENHOST) predict --method $$m --env GF --temp 40 examples/board.lst | tee "$$db/out" ; \
	  rc=$${PIPESTATUS[0]}; [ "$$rc" -le 1 ] || exit 2; \
	  mtbf=$$(sed -n 's/^MTBF \([^ ]*\) hours$$/\1/p' "$$db/out"); \
	  sed -n "s/^total failure rate \([^ ]*\) .*: \([0-9]*\) computed, \([0-9]*\) refused$$/$$m|$$name|\1|\2|\3|$${mtbf:--}|$$file/p" \
	    "$$db/out" >>"$$db/totals"; \
	done && \
	echo "== examples/board.lst in GF at 40 C by each method with its sample defaults" && \
	echo "failure rates in failures per 10^6 hours, MTBF in hours; a total leaves the refused items out" && \
	awk -F'|' 'BEGIN { printf "%-7s %-30s %12s %12s %9s %8s  %s\n", "method", "prediction", "total", "MTBF", "computed", "refused", "defaults" } \
	  { printf "%-7s %-30s %12s %12s %9s %8s  %s\n", $$1, $$2, $$3, $$6, $$4, $$5, "examples/" $$7 }' "$$db/totals"

# zenhost on a generated parts list of a million lines (see bench/predict.sh); BEFORE=ZENHOST
# runs another zenhost beside it on the same lists, LINES sets their length.
bench-predict: build
	BEFORE="$(BEFORE)" bench/predict.sh $(ZENHOST) $(LINES)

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

# The plug-ins' exports: the median of five short runs of each, one line a benchmark.
PLUGIN_BENCH_FLAGS ?= --benchmark_repetitions=5 --benchmark_min_time=0.02 --benchmark_report_aggregates_only=true
bench: build
	@if [ -x $(BUILD)/bench/vltx-bench ]; then \
	  set -o pipefail; $(BUILD)/bench/vltx-bench $(PLUGIN_BENCH_FLAGS) | grep -Ev '_(mean|stddev|cv) ' && \
	  $(BUILD)/bench/vltx-btrieve-bench && $(BUILD)/bench/vltx-merge-bench; \
	else echo "Google Benchmark is not installed (libbenchmark-dev)"; fi

clean:
	rm -rf $(BUILD) build-asan
