# The two commands: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: play test bench setup setup-test setup-web game release debug sanitize portable layers web web-serve web-test fuzz levels-report clean

# A player waits only for the game itself, not for the benchmarks.
play: setup game
	./build/release/crumbleway $(ARGS)

test: setup-test debug sanitize
	ctest --test-dir build/debug --output-on-failure -j $(JOBS)
	ctest --test-dir build/sanitize --output-on-failure -j $(JOBS)
	scripts/check-portable.sh
	scripts/check-layers.sh
	@if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh $(FUZZ_SECONDS); fi

bench: setup release
	@for program in $$(find build/release/bench -maxdepth 1 -type f -executable | sort); do \
	  echo "== $$program"; $$program || exit 1; done

setup:
	@scripts/setup.sh

setup-test:
	@scripts/setup.sh test

game:
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target crumbleway

release:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

debug:
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)

portable: setup-web
	scripts/check-portable.sh

layers:
	scripts/check-layers.sh

# The game for phones' browsers, in build/web/site; web-serve serves it (HOST=0.0.0.0 PORT=8080
# for a phone on the same network), web-test plays it in headless Chromium.
HOST ?= 127.0.0.1
PORT ?= 8080
web: setup-web
	scripts/web-build.sh $(JOBS)

web-serve: web
	node web/serve.mjs build/web/site $(PORT) $(HOST)

web-test:
	@scripts/setup.sh web-test
	scripts/web-test.sh $(JOBS)

setup-web:
	@scripts/setup.sh web

fuzz:
	scripts/fuzz.sh $(FUZZ_SECONDS)

# How hard each shipped level is, as the greedy bot finds it: report.json, report.csv and the plot
# in levels-report/ (committed, so a change to a level shows in its diff).
SHIPPED_LEVELS := $(shell ls assets/levels | sed -n 's/^\([0-9]*\)\.json$$/\1/p' | grep -vx 999 | sort -n)
levels-report: setup-test game
	./build/release/crumbleway --bot $(SHIPPED_LEVELS) --policy greedy --games 1000 --seed 1 --report levels-report

clean:
	rm -rf build
