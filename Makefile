# The two commands: `make play` and `make test`. Both install what is missing first; `make help`
# lists the others.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: play test help bench setup setup-bench setup-test setup-web game release debug sanitize portable layers web web-serve web-test fuzz levels-report clean

# A player waits only for the game itself, not for the test libraries or the benchmarks.
play: setup game
	./build/release/crumbleway $(ARGS)

# Both builds, every test in each, the portability and layering checks and the fuzzers' fixed
# check; ends on one line that says what passed.
test: setup-test
	@scripts/test.sh $(JOBS)

help:
	@echo 'make play                 install what is missing, build the game (release) and start it'
	@echo 'make play ARGS="..."      ... with options: --level 5, --map, --seed 42 (see ARGS=--help)'
	@echo 'make test                 install what is missing, build the normal and the sanitizer'
	@echo '                          configurations, run every test in each, the portability and'
	@echo '                          layering checks and a fixed run of the fuzzers (the same each'
	@echo '                          time); the last line says what passed'
	@echo 'make bench                the benchmarks (release build)'
	@echo 'make levels-report        the bot'"'"'s report of every shipped level, into levels-report/'
	@echo 'make portable             build every source with the browser toolchain'
	@echo 'make layers               check that no include in src/ points up the layers'
	@echo 'make web | web-serve      the game for the browser in build/web/site; serve it (HOST=, PORT=)'
	@echo 'make web-test             play the browser build in headless Chromium'
	@echo 'make fuzz                 fuzz the readers of the files the game loads, at random, for'
	@echo '                          FUZZ_SECONDS=$(FUZZ_SECONDS) in all, growing a corpus in build/fuzz'
	@echo 'make debug | sanitize | release   configure and build one configuration in build/NAME'
	@echo 'make setup | setup-bench | setup-test | setup-web   install only what playing, benchmarking,'
	@echo '                          testing or the browser build needs'
	@echo 'make clean                remove build/'
	@echo 'JOBS=N                    compile and test jobs at once (default: the cores, $(JOBS) here)'
	@echo 'CI=true make test         a check whose tool is missing fails instead of being skipped'

bench: setup-bench release
	@for program in $$(find build/release/bench -maxdepth 1 -type f -executable | sort); do \
	  echo "== $$program"; $$program || exit 1; done

setup:
	@scripts/setup.sh

setup-bench:
	@scripts/setup.sh bench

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

# How hard each shipped level is, as the bots find it, and whether random play ever breaks one:
# the greedy bot's report of every level (report.json, report.csv, pass_rate.png with the design
# table's bands behind it, moves_left.png), the search bot's of every tenth level (in search/),
# random-move soaks of every level with seeds 1 to 3 (soak.txt), then the check that every level
# lands in its band. All committed in levels-report/, so a change to a level shows in its diff.
SHIPPED_LEVELS := $(shell ls assets/levels | sed -n 's/^\([0-9]*\)\.json$$/\1/p' | grep -vx 999 | sort -n)
TENTH_LEVELS := $(filter %0,$(SHIPPED_LEVELS))
REPORT_JOBS ?= $(JOBS)
levels-report: setup-test game
	./build/release/crumbleway --bot $(SHIPPED_LEVELS) --policy greedy --games 1000 --seed 1 --jobs $(REPORT_JOBS) --report levels-report
	./build/release/crumbleway --bot $(TENTH_LEVELS) --policy search --games 200 --seed 1 --jobs $(REPORT_JOBS) --report levels-report/search
	/usr/bin/python3 tools/plot_levels_report.py levels-report/report.csv levels-report/pass_rate.png \
	  --moves-left levels-report/moves_left.png --search levels-report/search/report.csv
	python3 tools/soak_levels.py build/release/crumbleway levels-report/soak.txt $(SHIPPED_LEVELS) --seeds 1,2,3 --jobs $(REPORT_JOBS)
	python3 tools/make_levels.py --check --report levels-report/report.csv

clean:
	rm -rf build
