#!/bin/sh
# Fuzzes the level reader for SECONDS (default 60) with libFuzzer under address and
# undefined-behaviour sanitizers. Exits non-zero on a crash, hang, leak or sanitizer report;
# the failing input is left in the build folder.
#
# Usage: scripts/fuzz.sh [SECONDS]     (FUZZ_BUILD_DIR overrides build/fuzz)
set -eu

SECONDS_TO_RUN="${1:-60}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${FUZZ_BUILD_DIR:-$ROOT/build/fuzz}"
CXX_COMPILER="${FUZZ_CXX:-clang++-14}"

command -v "$CXX_COMPILER" >/dev/null || { echo "fuzz.sh: $CXX_COMPILER not found (Debian: clang-14, libclang-rt-14-dev)" >&2; exit 2; }

cmake -S "$ROOT/fuzz" -B "$BUILD" -DCMAKE_CXX_COMPILER="$CXX_COMPILER" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

# The seeds are the shipped levels; what the fuzzer finds grows in its own corpus folder.
SEEDS="$BUILD/seeds"
CORPUS="$BUILD/corpus"
rm -rf "$SEEDS"
mkdir -p "$SEEDS" "$CORPUS" "$BUILD/artifacts"
cp "$ROOT"/assets/levels/[0-9]*.json "$SEEDS"/

cd "$BUILD"
exec ./level_loader_fuzzer "$CORPUS" "$SEEDS" \
  -dict="$ROOT/fuzz/json.dict" -use_value_profile=1 \
  -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=256 \
  -max_len=65536 -detect_leaks=1 -print_final_stats=1 \
  -artifact_prefix="$BUILD/artifacts/"
