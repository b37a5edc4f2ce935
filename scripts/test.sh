#!/usr/bin/env bash
# What `make test` runs after the set-up: the normal (debug) and the sanitizer builds, every test
# in each, the portability and layering checks and the fuzzers' fixed check (the same runs every
# time, so that a commit's verdict does not depend on luck). A failing step does not hide the ones
# after it (a build that fails stops its own tests only); the last line says what passed, and the
# exit status is non-zero if anything failed.
#
# Usage: scripts/test.sh [JOBS]   (default: one job per core)
set -uo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
started=$SECONDS
results=()
failed=0

# "debug 544/544 tests passed", from ctest's closing line, which stays in the build folder.
run_tests() {
  local preset="$1" log="build/$1/ctest.log" line total failing
  mkdir -p "build/$preset"
  ctest --test-dir "build/$preset" --output-on-failure -j "$jobs" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  line=$(grep -E "^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+" "$log" | tail -n 1)
  if [ -z "$line" ]; then
    results+=("$preset: no test ran")
    failed=1
    return
  fi
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  failing=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  results+=("$preset $((total - failing))/$total tests passed")
  if [ "$status" -ne 0 ] || [ "$failing" -ne 0 ]; then failed=1; fi
}

for preset in debug sanitize; do
  if cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs"; then
    run_tests "$preset"
  else
    results+=("$preset build FAILED")
    failed=1
  fi
done

if JOBS="$jobs" scripts/check-portable.sh; then
  results+=("portable check passed")
else
  results+=("portable check FAILED")
  failed=1
fi

if scripts/check-layers.sh; then
  results+=("layers check passed")
else
  results+=("layers check FAILED")
  failed=1
fi

# The fuzz script's own last line says how many runs and what they found.
fuzz_log=build/fuzz/summary.log
mkdir -p build/fuzz
scripts/fuzz.sh --check 2>&1 | tee "$fuzz_log"
if [ "${PIPESTATUS[0]}" -ne 0 ]; then failed=1; fi
results+=("$(tail -n 1 "$fuzz_log" | sed 's/^fuzz: /fuzzing: /')")

elapsed=$((SECONDS - started))
summary=$(printf '%s; ' "${results[@]}")
summary="($((elapsed / 60)) min $((elapsed % 60)) s): ${summary%; }"
if [ "$failed" -ne 0 ]; then
  echo "make test: FAILED $summary" >&2
  exit 1
fi
echo "make test: passed $summary"
