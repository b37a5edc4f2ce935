# The two commands: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: play test bench setup setup-test game release debug sanitize portable fuzz clean

# A player waits only for the game itself, not for the benchmarks.
play: setup game
	./build/release/crumbleway $(ARGS)

test: setup-test debug sanitize
	ctest --test-dir build/debug --output-on-failure -j $(JOBS)
	ctest --test-dir build/sanitize --output-on-failure -j $(JOBS)
	scripts/check-portable.sh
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

portable:
	scripts/check-portable.sh

fuzz:
	scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
