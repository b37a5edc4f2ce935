#!/usr/bin/env bash
# Fuzzes the readers of the files the game loads (levels, tuning, preferences, saved progress, replays,
# the sprite catalogue, the SVG sprite check) with libFuzzer
# under address and undefined-behaviour sanitizers, SECONDS in all (default 60) shared between
# the targets, as many at once as there are cores (FUZZ_JOBS). Exits non-zero on a crash, hang,
# leak or sanitizer report; the failing input is left in the build folder's artifacts/.
# The build and each target's progress go to logs/ in the build folder; the terminal gets one
# line per target and a last line with the runs and findings of all.
#
# With --check (what `make test` runs) the search is the same every time: each target starts from
# its seeds alone, in one order, from one random seed, for a fixed number of runs, at the same
# addresses, and keeps nothing it finds but a failing input. A commit then gets the same verdict
# each time and on every machine, and a finding shows again when the check is run again. Without
# it (`make fuzz`) the search is random, bounded by time, and grows each target's corpus from run
# to run.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: level_loader tuning prefs save_file replay
#        scripts/fuzz.sh --check [TARGET...]      catalogue svg; default all)
#        FUZZ_BUILD_DIR overrides build/fuzz, FUZZ_CXX the compiler, FUZZ_JOBS the targets at once.
set -eu

CHECK=0
if [ "${1:-}" = --check ]; then
  CHECK=1
  SECONDS_TO_RUN=0
  shift
else
  SECONDS_TO_RUN="${1:-60}"
  [ $# -gt 0 ] && shift
fi
TARGETS="${*:-level_loader tuning prefs save_file replay catalogue svg}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${FUZZ_BUILD_DIR:-$ROOT/build/fuzz}"
CXX_COMPILER="${FUZZ_CXX:-clang++-14}"

command -v "$CXX_COMPILER" >/dev/null || { echo "fuzz.sh: $CXX_COMPILER not found (Debian: clang-14, libclang-rt-14-dev)" >&2; exit 2; }

LOGS="$BUILD/logs"
mkdir -p "$LOGS"
if ! { cmake -S "$ROOT/fuzz" -B "$BUILD" -DCMAKE_CXX_COMPILER="$CXX_COMPILER" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build "$BUILD" -j"$(nproc)"; } > "$LOGS/build.log" 2>&1; then
  tail -n 30 "$LOGS/build.log" >&2
  echo "fuzz.sh: the fuzzers do not build (whole log: $LOGS/build.log)" >&2
  exit 2
fi

count=0
for target in $TARGETS; do count=$((count + 1)); done
SHARE=$((SECONDS_TO_RUN / count))
[ "$SHARE" -ge 1 ] || SHARE=1
[ "$CHECK" = 0 ] || SHARE=0  # libFuzzer's "no time limit": the check ends on its count of runs
SLOTS="${FUZZ_JOBS:-$(nproc)}"

# An object of `count` keys, each in an object of its own: "k0":{"image":"x.png"}, ...
many_keys() {
  printf '{'
  seq 0 "$(($1 - 1))" | sed 's/.*/"k&":{"image":"x.png"}/' | paste -sd, -
  printf '}\n'
}

# Text nested `depth` arrays deep inside an object, which no mutation would grow from a real file.
nested() {
  printf '{"a":'
  head -c "$1" /dev/zero | tr '\0' '['
  head -c "$1" /dev/zero | tr '\0' ']'
  printf ',"b":0}\n'
}

# The seeds are real files of each kind plus nesting just past the limit and far past it, and for
# the readers given large inputs an object of tens of thousands of keys, just under 1 MiB so that
# it is not cut short; what the fuzzer finds grows in each target's own corpus folder.
seed() {
  target="$1"
  seeds="$BUILD/seeds/$target"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$BUILD/corpus/$target" "$BUILD/artifacts/$target"
  case "$target" in
    level_loader) cp "$ROOT"/assets/levels/[0-9]*.json "$seeds"/ ;;
    tuning) cp "$ROOT/assets/config/game.json" "$seeds"/ ;;
    prefs)
      printf '%s\n' '{"version":1,"ints":{"opened_level":3,"string_life":5},"floats":{"string_timer":42.5,"odd":"NaN"},"strings":{"string_exit_date_time":"01/01/2024 00:00:00"}}' \
        > "$seeds/prefs.json" ;;
    save_file) cp "$ROOT"/fuzz/save_seeds/* "$seeds"/ ;;
    replay) cp "$ROOT"/fuzz/replay_seeds/* "$seeds"/ ;;
    catalogue) cp "$ROOT/assets/sprites/catalogue.json" "$seeds"/ ;;
    svg) cp "$ROOT"/assets/sprites/*.svg "$seeds"/ ;;
    *) echo "fuzz.sh: no target $target" >&2; exit 2 ;;
  esac
  # The save target reads a leading byte other than 0 as "the rest is the file's text".
  lead=""
  [ "$target" = save_file ] && lead='\001'
  { printf "$lead"; nested 65; } > "$seeds/nested-65.json"
  { printf "$lead"; nested 20000; } > "$seeds/nested-20000.json"
  [ "$(max_len "$target")" -gt 65536 ] && { printf "$lead"; many_keys 38000; } > "$seeds/keys-38000.json"
  return 0
}

dictionary() {
  case "$1" in
    save_file) echo "$ROOT/fuzz/save.dict" ;;
    replay) echo "$ROOT/fuzz/replay.dict" ;;
    catalogue) echo "$ROOT/fuzz/catalogue.dict" ;;
    svg) echo "$ROOT/fuzz/svg.dict" ;;
    *) echo "$ROOT/fuzz/json.dict" ;;
  esac
}

# The level, tuning, preference and save readers take inputs as large as the files they bound
# (1 MiB), so that a reader slow on large input shows as a timeout.
max_len() {
  case "$1" in
    level_loader | tuning | prefs | save_file) echo 1048576 ;;
    *) echo 65536 ;;
  esac
}

# The check's runs per target, each about twenty seconds of one core (measured; a reader of large
# inputs runs fewer in that time).
check_runs() {
  case "$1" in
    level_loader) echo 1500 ;;
    save_file | tuning) echo 4000 ;;
    prefs) echo 7000 ;;
    catalogue) echo 10000 ;;
    svg) echo 15000 ;;
    replay) echo 30000 ;;
    *) echo 5000 ;;
  esac
}

# One target, its progress into its log, its exit status beside it. The fuzzer is given paths
# relative to the build folder: the length of a path changes what it allocates, and so the
# addresses it compares.
fuzz() {
  target="$1"
  cp "$(dictionary "$target")" "seeds/$target.dict"
  run=()
  if [ "$CHECK" = 1 ]; then
    # The seeds in name order (a folder's order differs between file systems, and it decides
    # which of two seeds of one size is tried first); no corpus folder, so nothing is reloaded.
    find "seeds/$target" -type f | LC_ALL=C sort | paste -sd, - > "seeds/$target.list"
    # Without the comparisons' values as features: some differ between two runs of one input
    # (pointers among them), and two searches part ways from there.
    inputs=(-seed=1 -runs="$(check_runs "$target")" -reload=0 -seed_inputs="@seeds/$target.list"
            -use_value_profile=0)
    run=($FIXED_ADDRESSES)
  else
    inputs=("corpus/$target" "seeds/$target" -use_value_profile=1)
  fi
  set +e
  "${run[@]}" "./${target}_fuzzer" "${inputs[@]}" \
    -dict="seeds/$target.dict" \
    -max_total_time="$SHARE" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=256 \
    -max_len="$(max_len "$target")" -detect_leaks=1 -print_final_stats=1 \
    -artifact_prefix="artifacts/$target/" > "$LOGS/$target.log" 2>&1
  echo $? > "$LOGS/$target.status"
}

# Where a target goes can hang on an address (the order of pointers, a hash of one), so for the
# check each fuzzer starts with the same addresses every time: address randomisation off where the
# system lets it, and an empty environment (its size moves the stack).
FIXED_ADDRESSES=""
if [ "$CHECK" = 1 ]; then
  FIXED_ADDRESSES="env -i"
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    FIXED_ADDRESSES="env -i setarch $(uname -m) -R"
  else
    echo "fuzz: this system does not let a program turn off address randomisation; the runs may differ from one check to the next" >&2
  fi
fi

cd "$BUILD"
for target in $TARGETS; do
  seed "$target"
  rm -f "$LOGS/$target.status"
done
touch "$LOGS/started"  # inputs left by an earlier run are not this run's findings
if [ "$CHECK" = 1 ]; then
  echo "fuzz: $count targets, a fixed count of runs each from seed 1, $SLOTS at once (progress in $LOGS/)"
else
  echo "fuzz: $count targets for $SHARE s each, $SLOTS at once (progress in $LOGS/)"
fi
for target in $TARGETS; do
  while [ "$(jobs -rp | wc -l)" -ge "$SLOTS" ]; do wait -n || true; done
  fuzz "$target" &
done
wait

runs=0
findings=0
for target in $TARGETS; do
  made=$(sed -nE 's/^stat::number_(of_)?executed_units: *//p' "$LOGS/$target.log" | tail -n 1)
  runs=$((runs + ${made:-0}))
  if [ "$(cat "$LOGS/$target.status" 2>/dev/null)" = 0 ]; then
    echo "fuzz: $target: ${made:-0} runs, nothing found"
    continue
  fi
  findings=$((findings + 1))
  grep -E "^==[0-9]+==ERROR|^SUMMARY|^ALARM|runtime error" "$LOGS/$target.log" | head -n 5 >&2 || true
  left=$(find "$BUILD/artifacts/$target" -type f -newer "$LOGS/started" | head -n 1)
  echo "fuzz: $target: FOUND a failure, input ${left:-not written} (log: $LOGS/$target.log)" >&2
done
if [ "$findings" -ne 0 ]; then
  echo "fuzz: $count targets, $runs runs, findings in $findings" >&2
  exit 1
fi
echo "fuzz: $count targets, $runs runs, no findings"
